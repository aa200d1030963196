// SPDX-License-Identifier: MIT
#ifndef RANGE_FUNCTIONS_H
#define RANGE_FUNCTIONS_H

int getBiggest(int a, int b, int c);
int getSmallest(int a, int b, int c);
int getRange(int a, int b, int c);

#endif
