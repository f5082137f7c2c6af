// Data entry: the page-by-page table editor and the equation column generator.
// Both work straight on the table store; tables, rows and columns count from 1.
#pragma once
#include <cstdint>
#include <string>

#include "data/store.h"
#include "util/text.h"

namespace entry {

// What the equation generator remembers between uses during a run (blank at first):
// the three target characters and the formula as last executed, upper case.
struct EquationMemory {
  util::Text<3> target;
  util::Text<67> ORIGEQ;
};

// The table editor on table ITABLE: 20 rows a page, GoTo (F6), column by equation (F7),
// erase table (F8), delete line (F9); returns on Esc, F8 or F10. After F8 it gives the
// line for the menu's message row that says what was done and how to take it back.
std::string TABED(int32_t ITABLE, data::TableStore& store, EquationMemory& memory);

// "GENERATE COLUMN VIA EQUATION" inside the editor's window (rows 11..20, columns 2..77)
// for the edited table ITABLE: ISTAT 0 when a column was generated, else non-zero.
void DOEQ(data::TableStore& store, int32_t& ISTAT, int32_t ITABLE, EquationMemory& memory);

}  // namespace entry
