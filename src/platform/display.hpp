#pragma once

namespace platform {

// How the screen holds the 80 x 25 page.
enum class PageFit { fits, too_narrow, too_short };

// What the program may ask of the device that shows the text page.
class Display {
 public:
  virtual ~Display() = default;
  virtual PageFit page_fit() const = 0;
};

}  // namespace platform
