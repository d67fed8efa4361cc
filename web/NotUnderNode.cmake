# The tests the unit suite under node leaves out, each with the reason; make web-test prints
# this list. Patterns are GoogleTest filters (Suite.Case, * for any).
set(GEEZ_NOT_UNDER_NODE "")
set(GEEZ_NOT_UNDER_NODE_REASONS "")
macro(not_under_node pattern reason)
  list(APPEND GEEZ_NOT_UNDER_NODE "${pattern}")
  list(APPEND GEEZ_NOT_UNDER_NODE_REASONS "${pattern}: ${reason}")
endmacro()

not_under_node("SharedFolderTest.*" "runs two copies of the game at once with fork(), which a wasm program has no way to do")
not_under_node("NoDisplayTest.*" "opens a window; node has no display (the browser test opens the page's instead)")
not_under_node("SdlAudioDeviceTest.*" "opens a sound device; node has no Web Audio (the page's sound is opened at the first touch)")
not_under_node("OpenerTest.*" "checks the desktop's opener (xdg-open started with posix_spawn); the web edition opens a new tab instead, which the browser test sees")
not_under_node("StoredTimeTest.TheStoredTextIsTheBinaryForm" "sets TZ to a zone three hours ahead; emscripten's local time is the host's zone and never reads TZ")
not_under_node("StoredTimeTest.LocalTimesSurviveSummerTime" "sets TZ to a zone with summer time; emscripten's local time never reads TZ")
not_under_node("AutoplayTest.StoreProblemsAreSaidAndAnUnusableStoreIsNotASuccess" "captures standard error by its file descriptor; emscripten writes it to the console, past any redirection")
not_under_node("Sizes/DesktopIconTest.*" "loads SDL2_image as a shared library to read the desktop's menu icons, which only the Debian package has")
not_under_node("StoredReadingProgressTest.KilledMidWriteLeavesEveryAnswerWholeOrAbsent" "kills a copy of the game mid-write; it forks that copy with fork(), which a wasm program has no way to do")
not_under_node("GameMultiLangTest.EachLanguageFileIsReadOncePerRun" "puts a file's modification time back after writing it, which the file system under node does not keep exactly; the read-once rule is tested natively")
