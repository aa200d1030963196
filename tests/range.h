#ifndef RANGE_TESTS_RANGE_H
#define RANGE_TESTS_RANGE_H

// What main.cpp exports; range_main is its main, renamed for linking here.
int getBiggest(int a, int b, int c);
int getSmallest(int a, int b, int c);
int getRange(int a, int b, int c);
int range_main();

#endif
