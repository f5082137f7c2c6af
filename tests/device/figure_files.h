// Figures written to files as the figure devices write them: through an output file
// that is committed (renamed into place) only when the whole figure went out.
#pragma once
#include <string>

#include "device/figure.h"
#include "platform/files.h"

namespace device {

// Writes a figure to a file as the figure devices do: through an output file.
template <typename Writer>
inline bool write_to(const std::string& path, std::string& error, Writer writer) {
  int code = 0;
  auto out = platform::OutputFile::open(path, code);
  if (!out) {
    error = platform::output_error_text(code);
    return false;
  }
  if (!writer(*out)) return false;
  if (int rc = out->commit()) error = platform::output_error_text(rc);
  return error.empty();
}
inline bool write_png(const Figure& f, const std::string& path, int dpi, std::string& error) {
  return write_to(path, error, [&](platform::ByteSink& out) { return write_png(f, out, dpi, error); });
}
inline bool write_pdf(const Figure& f, const std::string& path, std::string& error) {
  return write_to(path, error, [&](platform::ByteSink& out) { return write_pdf(f, out, error); });
}
inline bool write_svg(const Figure& f, const std::string& path, std::string& error) {
  return write_to(path, error, [&](platform::ByteSink& out) { return write_svg(f, out, error); });
}

}  // namespace device
