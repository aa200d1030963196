// SPDX-License-Identifier: MIT
// A program with a getRange of its own, unrelated to range's, that it
// exports for its plugins, as plugin hosts do, and a plugin that holds the
// static range library. A plugin that hides what it does not export keeps
// range's functions to itself, so that each getRange answers for its own
// code.
#include <cstdio>

__attribute__((visibility("default"))) int getRange(int a, int b, int c);
int pluginRange(int a, int b, int c);

int getRange(int a, int b, int c) { return a + b + c; }

int main() {
  const int own = getRange(20, 1, 5);
  const int plugin = pluginRange(20, 1, 5);
  std::printf("%d %d\n", own, plugin);
  return own == 26 && plugin == 19 ? 0 : 1;
}
