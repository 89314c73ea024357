// Nothing of its own: this program exists to compile the test programs' shared precompiled
// headers (tests/CMakeLists.txt).
