// Options every program of the sanitizer build starts with, whoever runs it (ctest, a test that
// starts the game, a person): undefined behaviour ends the program as a leak does, and the
// display and GL libraries' own leaks are suppressed by library (lsan.supp beside this file).
#define ISOFARM_SANITIZER_OPTION extern "C" __attribute__((visibility("default"), used)) const char*

ISOFARM_SANITIZER_OPTION __lsan_default_options() {
  return "suppressions=" ISOFARM_LSAN_SUPPRESSIONS ":print_suppressions=0";
}

ISOFARM_SANITIZER_OPTION __ubsan_default_options() {
  return "halt_on_error=1:print_stacktrace=1";
}
