#pragma once

namespace Vcl {

// Shows the busy cursor over the application while long work runs, once the windows have
// repainted (so no remains of a dialog just closed stay on screen meanwhile). The cursor is
// restored however the work ends.
class BusyCursor {
 public:
  BusyCursor();
  ~BusyCursor();
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;
};

}  // namespace Vcl
