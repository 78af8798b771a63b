// Built into every test program of the sanitizer build, so the setting holds however the
// test is started (ctest, run-tests or by hand); ASAN_OPTIONS can still change it.
//
// intercept_tls_get_addr=0: this toolchain's sanitizer runtime misreads the thread-local
// blocks of the dlopen'ed GL driver (a block "at" 0x11eb), and its leak checker then
// crashes at exit ("Tracer caught signal 11"): always in some tests, now and then in
// others, depending on what the test loaded. Without the hook those blocks are not
// scanned, which can only add leak reports, never hide one.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }
