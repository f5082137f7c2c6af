// Console messages of the file readers and writers: free-form lines (the layout of
// free-form records, so " READING GRID..." shows with a leading blank), the read-error
// ending with the run-time pause, the write-error screen.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "util/format.h"

namespace data {

// Writes the items as one free-form statement, one console line per record.
void free_line(std::initializer_list<util::Item> items);
// Ends a read: the run-time pause with " READ ERROR".
void read_error_pause();
// The failed-write screen: what = "DATA info" or "PLOT PARAMETERS", code the I/O error.
void show_write_error(std::string_view what, int code);
// An integer right-aligned in `width` columns (asterisks when it does not fit).
std::string int_text(int64_t value, int width);

}  // namespace data
