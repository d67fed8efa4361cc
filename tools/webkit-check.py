#!/usr/bin/python3
"""Opens the web edition in WebKitGTK (Debian's gir1.2-webkit2-4.1 with python3-gi) on its own
Xvfb and checks that the game's first picture appears: the page's own note of the first frame,
then the Play button's teal read back from the canvas. Not part of CI; run it by hand after
`make web`:

    tools/webkit-check.py -X :351 [--port 8831] [--dir build/web] [--timeout 30]

Prints "ok - ..." lines and exits 0, or "not ok - ..." and exits 1.
"""
import argparse
import json
import os
import subprocess
import sys
import time
import urllib.request

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# The Play button in the game's 540x960 canvas, letterboxed into the viewport; the same point
# and colour test as the browser test's.
READ_PLAY = """
(() => {
  const c = document.getElementById('canvas');
  if (!window.geez || !(window.geez.firstFrameAt > 0) || !c) return JSON.stringify(null);
  const r = c.getBoundingClientRect();
  const scale = Math.min(r.width / 540, r.height / 960);
  const dpr = c.width / r.width;
  const x = ((r.width - 540 * scale) / 2 + 313 * scale) * dpr;
  const y = ((r.height - 960 * scale) / 2 + 845 * scale) * dpr;
  const px = c.getContext('2d').getImageData(Math.round(x), Math.round(y), 1, 1).data;
  return JSON.stringify({ at: window.geez.firstFrameAt, rgb: [px[0], px[1], px[2]],
                          size: [c.width, c.height], agent: navigator.userAgent });
})()
"""


def start_xvfb(display):
    xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", "1024x1024x24", "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    socket = "/tmp/.X11-unix/X" + display.lstrip(":")
    for _ in range(100):
        if os.path.exists(socket):
            return xvfb
        if xvfb.poll() is not None:
            break
        time.sleep(0.05)
    xvfb.kill()
    sys.exit(f"not ok - no Xvfb on {display} (is the display taken?)")


def start_server(port, folder):
    server = subprocess.Popen([sys.executable, os.path.join(ROOT, "tools/web-serve.py"), "--port",
                               str(port), "--dir", folder, "--quiet"],
                              stdout=subprocess.DEVNULL)
    for _ in range(100):
        try:
            urllib.request.urlopen(f"http://127.0.0.1:{port}/", timeout=1).close()
            return server
        except OSError:
            time.sleep(0.05)
    server.kill()
    sys.exit(f"not ok - the server did not answer on 127.0.0.1:{port}")


def check(url, timeout):
    """Loads the page in a WebKitGTK view and polls it; returns (ok, note)."""
    import gi
    gi.require_version("Gtk", "3.0")
    gi.require_version("WebKit2", "4.1")
    from gi.repository import GLib, Gtk, WebKit2

    # A profile of its own, so the service worker and IndexedDB of earlier runs do not count.
    scratch = GLib.dir_make_tmp("geez-webkit-XXXXXX")
    manager = WebKit2.WebsiteDataManager(base_data_directory=scratch, base_cache_directory=scratch)
    context = WebKit2.WebContext.new_with_website_data_manager(manager)
    view = WebKit2.WebView.new_with_context(context)
    view.get_settings().set_enable_write_console_messages_to_stdout(True)
    window = Gtk.Window()
    window.set_default_size(540, 960)
    window.add(view)
    window.show_all()
    result = {"ok": False, "note": f"no first frame within {timeout} s"}
    deadline = time.monotonic() + timeout

    def failed(_view, _event, failing_url, error):
        result["note"] = f"the page did not load ({failing_url}: {error.message})"
        Gtk.main_quit()
        return True

    def answered(source, outcome):
        try:
            value = json.loads(source.evaluate_javascript_finish(outcome).to_string())
        except GLib.Error as e:
            value = None
            result["note"] = f"the page's script failed: {e.message}"
        if value is not None:
            green = value["rgb"][1] > value["rgb"][0] + 60 and value["rgb"][2] > value["rgb"][0] + 30
            result["ok"] = green
            result["note"] = (f"first picture {round(value['at'])} ms after the page began loading, "
                              f"canvas {value['size'][0]}x{value['size'][1]}, Play button "
                              f"{'teal' if green else 'missing'} {value['rgb']} ({value['agent']})")
            Gtk.main_quit()
            return
        if time.monotonic() > deadline:
            Gtk.main_quit()
            return
        GLib.timeout_add(100, poll)

    def poll():
        view.evaluate_javascript(READ_PLAY, -1, None, None, None, answered)
        return False

    view.connect("load-failed", failed)
    view.load_uri(url)
    GLib.timeout_add(100, poll)
    Gtk.main()
    window.destroy()
    subprocess.run(["rm", "-rf", scratch], check=False)
    return result["ok"], result["note"]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("-X", dest="display", required=True, help="a free X display, e.g. :351")
    parser.add_argument("--port", type=int, default=8831)
    parser.add_argument("--dir", default=os.path.join(ROOT, "build/web"))
    parser.add_argument("--timeout", type=float, default=30)
    args = parser.parse_args()
    if not os.path.exists(os.path.join(args.dir, "index.html")):
        sys.exit(f"not ok - no {args.dir}/index.html: run make web first")
    try:
        import gi  # noqa: F401
        gi.require_version("WebKit2", "4.1")
    except (ImportError, ValueError) as e:
        sys.exit(f"not ok - no WebKitGTK for Python ({e}): apt-get install python3-gi "
                 "gir1.2-webkit2-4.1")
    xvfb = start_xvfb(args.display)
    server = start_server(args.port, args.dir)
    try:
        os.environ["DISPLAY"] = args.display
        os.environ.pop("WAYLAND_DISPLAY", None)
        ok, note = check(f"http://127.0.0.1:{args.port}/", args.timeout)
    finally:
        server.terminate()
        xvfb.terminate()
        server.wait()
        xvfb.wait()
    print(("ok" if ok else "not ok") + " - first frame in WebKitGTK: " + note)
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
