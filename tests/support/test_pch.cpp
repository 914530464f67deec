// The compilation that makes the test programs' precompiled header
// (support/test_pch.h); it has no code of its own.
