// The play harness for tests.
