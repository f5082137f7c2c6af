// The File/Storage form: the DATA and PLOT PARAMETERS file names, edited in place, with
// recall keys, a copy key, the directory listing (F9) and, in reading mode, the general
// file choice (F4).
#include "data/data.h"
#include "screen/screen.h"

namespace data {
namespace {

// The name fields start at column 31 and are 48 cells wide; kDataRow and kParamRow are the only
// two rows the edit loop moves between.
constexpr int32_t kNameCol = 31, kNameWidth = 48;
constexpr int32_t kDataRow = 3, kParamRow = 5;

// Paints the whole form; each name field shows the name it is given, which file_form passes as
// NONE for a new form. The F4 line appears only in reading mode.
void draw_form(bool reading, const FileName& data_shown, const FileName& param_shown) {
  const screen::ColorSet& c = screen::colors();
  screen::FILBOX(0, 23, 0, 79, ' ', c.IBACK);
  screen::FRAME(c.IFRAME);
  screen::WRITS(0, 12, c.IHILIT, " M I R A D O X ");
  if (reading) screen::WRITS(0, 52, c.IHILIT, " READ MODE ");
  else screen::WRITS(0, 52, c.IHILIT, " STORE MODE ");
  screen::WRITS(1, 31, c.IHILIT, " Enter file names ");
  screen::WRITS(3, 2, c.ITEXT, " DATA file name: ");
  screen::WRITS(5, 2, c.ITEXT, " PLOT PARAMETERS file name: ");
  screen::WRITS(kDataRow, kNameCol, kNameWidth, c.IVALUE, data_shown.view());
  screen::WRITS(kParamRow, kNameCol, kNameWidth, c.IVALUE, param_shown.view());
  screen::BOX(8, 21, 9, 71, c.ITEXT);
  auto key_line = [&](int32_t row, std::string_view key, std::string_view text) {
    screen::WRITS(row, 11, c.IHILIT, key);
    screen::WRITS(row, 16, c.ITEXT, text);
  };
  key_line(9, " F1 ", " Recall last DATA file name");
  key_line(11, " F2 ", " Recall last PLOT PARAMETERS file name");
  key_line(13, " F3 ", " Recall both DATA and PLOT PARAMTERS file names");
  if (reading) key_line(15, " F4 ", " Read DATA file assuming non-MIRADOX format.");
  key_line(17, " F5 ", " Copy other file name into this cell.");
  // The gap in this sentence is filled by the highlighted NONE written at column 36 on the next
  // line.
  screen::WRITS(19, 11, c.ITEXT, " If a file name entry is      then no action will be taken ");
  screen::WRITS(19, 36, c.IHILIT, "NONE");
  screen::WRITS(20, 11, c.ITEXT, " (store/retrieve) for that information. ");
  screen::WRITS(23, 2, c.IHILIT, " Esc - Terminate process ");
  screen::WRITS(23, 30, c.IHILIT, " F9  - See/chg directory ");
  screen::WRITS(23, 60, c.IHILIT, " F10 - Proceed ");
}

// Changes only the screen: the name variables are set just by F5 and on leaving with F4 or F10.
void show_name(int32_t row, const FileName& name) {
  screen::WRITS(row, kNameCol, kNameWidth, screen::colors().IVALUE, name.view());
}

// Whatever the user now sees in a field, recalled, copied, picked or typed, is taken as the file
// name.
FileName field_text(int32_t row) {
  std::string text = screen::READS(row, kNameCol, kNameWidth);
  return FileName(text);
}

}  // namespace

void file_form(std::string_view MODE, FileName& data_name, FileName& param_name, int32_t& ISTAT,
               std::span<ListedName> room, Refused refused) {
  const screen::HelpScreen help_screen("file");
  const screen::ColorSet& c = screen::colors();
  // Shown again after a refused name, the form keeps both names as they were given, so
  // that only the wrong one needs typing again; a new form starts from NONE.
  const FileName none("NONE");
  const bool again = refused != Refused::None;
  // Reading mode needs MODE to be exactly "READ " with its trailing blank; any other value draws
  // the store form, without the F4 line.
  draw_form(MODE == "READ ", again ? data_name : none, again ? param_name : none);
  ISTAT = formstat::Proceed;
  // The cursor starts on the field whose name was refused, otherwise on the DATA field.
  int32_t row = refused == Refused::Param ? kParamRow : kDataRow;
  for (;;) {
    const bool in_data = row == kDataRow;
    const int32_t other = in_data ? kParamRow : kDataRow;
    int32_t key = screen::EDFLD(row, kNameCol, kNameWidth, c.IEDIT, c.IDONE);
    switch (key) {
      case screen::exitkey::Esc:
        ISTAT = formstat::Terminate;
        return;
      case screen::exitkey::Return:
        row = other;
        break;
      case screen::exitkey::Down:
      case screen::exitkey::Up:
        // Down moves only from the DATA row and Up only from the PARAMETERS row; for example, Up
        // on the DATA row beeps and leaves the cursor where it is.
        if ((key == screen::exitkey::Down) == in_data) row = other;
        else screen::BEEP();
        break;
      case screen::exitkey::F1:
        // F1 to F3 redisplay the names this call was given, so the last names used replace the
        // typed text on screen.
        show_name(kDataRow, data_name);
        break;
      case screen::exitkey::F2:
        show_name(kParamRow, param_name);
        break;
      case screen::exitkey::F3:
        show_name(kDataRow, data_name);
        show_name(kParamRow, param_name);
        break;
      case screen::exitkey::F5: {
        // F5 stores the other field's current text in this field's name variable at once, not only
        // on F10.
        FileName& name = in_data ? data_name : param_name;
        name = field_text(other);
        show_name(row, name);
        break;
      }
      case screen::exitkey::F9: {
        util::Text<48> dir;
        FileName picked;
        int32_t status = 0;
        // A name picked in the listing is only shown in the current field; F10 later reads it back
        // from the screen. The listing uses rows 7 to 21 and columns 16 to 64.
        FILSUM(dir, c.ITEXT, c.IHILIT, c.ITEXT, room, 7, 21, 16, 64, true, picked, status);
        if (status == 1) show_name(row, picked);
        break;
      }
      case screen::exitkey::F4:
        // F4 leaves with GeneralFile instead of Proceed, but it reads both fields exactly as F10
        // does.
        ISTAT = formstat::GeneralFile;
        [[fallthrough]];
      case screen::exitkey::F10:
        data_name = field_text(kDataRow);
        param_name = field_text(kParamRow);
        // Blanks rows 7 to 21 inside the frame, where the key help box and any listing stood,
        // before returning.
        screen::FILBOX(7, 21, 1, 78, ' ', c.IBACK);
        return;
      default:
        screen::BEEP();
    }
  }
}

}  // namespace data
