// Runs our sound generator (built for the browser from tools/soundgen) and hands its WAV files
// to the page, so the sounds are made here rather than downloaded.
var Module = {
  print: function () {},
  printErr: function (line) { console.error(line); },
  onRuntimeInitialized: function () {
    try {
      var status = Module.callMain(['/sounds']);
      if (status !== 0 && status !== undefined) throw new Error('soundgen exit status ' + status);
      var out = {};
      var buffers = [];
      Module.FS.readdir('/sounds').forEach(function (name) {
        if (!/\.wav$/.test(name)) return;
        var bytes = Module.FS.readFile('/sounds/' + name);
        out[name] = bytes.buffer;
        buffers.push(bytes.buffer);
      });
      postMessage(out, buffers);
    } catch (e) {
      postMessage({ error: String(e) });
    }
  }
};
importScripts('soundgen.js');
