# SPDX-License-Identifier: MIT
# A test that stands in for tests that could not be built: it fails with
# MESSAGE, given as -D MESSAGE=... to cmake -P.
message(FATAL_ERROR "${MESSAGE}")
