#pragma once

namespace platform {

// What the program may ask of the device that shows the text page.
class Display {
 public:
  virtual ~Display() = default;
  // False when the screen has fewer than 80 columns or 25 rows.
  virtual bool fits_page() const = 0;
};

}  // namespace platform
