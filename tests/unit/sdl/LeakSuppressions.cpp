// Sanitizer builds check for leaks at exit. fontconfig keeps its configuration cache for the life
// of the process, and SDL keeps a few bytes of its audio and video drivers' state after they stop
// and the error text of each thread that decoded a picture; none is ours to free. The hook is
// unused in other builds.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n"
         "leak:libSDL2-2.0.so\n";
}
