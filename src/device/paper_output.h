// The file a paper device (26 plotter file, 28 PostScript, 29 LaserJet) writes. It is
// written through an output file, so it takes its name only when the plot ends and closes
// it: a plot that is quit or fails half-way leaves no file and keeps the old one.
#pragma once
#include <memory>
#include <string>

#include "device/library.h"

namespace device {

// Opens `name` for a plot's output; null with the reason ("NAME: reason") in `why`.
std::unique_ptr<platform::ByteSink> open_paper_file(const std::string& name, std::string& why);

// Opens the set-up record's file into `out` and names it in `file_name`, asking nothing;
// false, with the record's error set, when it cannot be written.
bool open_given_paper_file(Library& lib, std::unique_ptr<platform::ByteSink>& out,
                           std::string& file_name);

// After a failed close of a paper device's output: the record's error when the record
// named the file (the command line reports it), else false and the caller tells the user.
bool failure_given_to_record(Library& lib, const std::string& why);

}  // namespace device
