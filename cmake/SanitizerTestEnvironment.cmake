# Read by ctest before it runs the tests of the sanitizer build (the build adds it to
# TEST_INCLUDE_FILES), so that every test runs with the same sanitizer options whoever starts
# ctest. tests/lsan.supp lists the leaks that are not ours.
get_filename_component(mox_repo_root ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)
set(ENV{ASAN_OPTIONS} "detect_leaks=1:abort_on_error=1")
set(ENV{UBSAN_OPTIONS} "print_stacktrace=1")
set(ENV{LSAN_OPTIONS} "suppressions=${mox_repo_root}/tests/lsan.supp:print_suppressions=0")
