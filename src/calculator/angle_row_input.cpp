#include "calculator/angle_row_input.hpp"

#include "tui/form_field.hpp"

namespace calculator {

AngleRowInput::Event AngleRowInput::read(tui::Ui& ui) {
  for (;;) {
    const tui::FieldEntry typed =
        tui::read_field(ui, tui::Field{entry::kDmsFieldLeft[field_], row_, entry::kDmsMaxInput});
    switch (typed.end) {
      case tui::LineEnd::accept: {
        const int step = entry::dms_field_step(ui, typed.text, entry_, row_, field_);
        if (step == entry::kDmsComplete) return Event::row_done;
        if (step >= entry::kDmsRefused) return Event::refused;
        field_ = step;
        break;
      }
      case tui::LineEnd::leave:
        return Event::leave;
      case tui::LineEnd::help:
        return Event::help;
      case tui::LineEnd::up:
        return Event::up;
      case tui::LineEnd::down:
      case tui::LineEnd::none:
        break;
    }
  }
}

void AngleRowInput::start_row(int row) {
  row_ = row;
  field_ = 0;
  entry_ = entry::DmsEntry{};
}

void clear_angle_rows(tui::Ui& ui, int first, int last) {
  tui::select_area(ui, {entry::kDmsFieldLeft.front(), first,
                        entry::kDmsFieldLeft.back() + entry::kDmsFieldWidth - 1, last});
}

}  // namespace calculator
