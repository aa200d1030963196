// SPDX-License-Identifier: MIT
// Runs the program's main, then leaves by _exit, which skips every exit-time
// flush: whatever reaches standard output was written before main returned.
// A process of its own, so that its standard output is buffered as the
// program's would be, whatever the test runner's is.
#include <unistd.h>

int range_main(); // main.cpp's main, renamed for this probe

int main() { _exit(range_main()); }
