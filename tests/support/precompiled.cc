// The program that owns the tests' precompiled header (GoogleTest and the
// standard headers every test includes); every test program reuses it. It
// holds no tests and is not run.
#include <gtest/gtest.h>
