// The state record's special members live here, where the back end type is complete.
#include "device/library.h"

namespace device {

Library::Library() = default;
Library::~Library() = default;
Library::Library(Library&&) noexcept = default;
Library& Library::operator=(Library&&) noexcept = default;

}  // namespace device
