// The fuzz entry point of the progress file reader and the property it checks, shared by the
// libFuzzer build and the suite's test over the golden files.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

// What is wrong with reading these bytes as a progress file, or nullptr when nothing is: the
// bytes come back as grids or as an error with untouched grids, a read saved and read again
// gives the same grids, and the clamped grids hold only values the game can show.
const char* progressParseFault(std::string_view text);

// libFuzzer's entry point: aborts on a fault, so the fuzzer keeps the input.
int fuzzProgressParse(const uint8_t* data, size_t size);
