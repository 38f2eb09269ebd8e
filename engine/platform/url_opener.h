#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace engine {

/// Opens web pages in the desktop's browser through its opener program, started directly with
/// the address as its one argument (no shell reads it). Main thread only.
class UrlOpener {
 public:
  /// `opener`: the program, found on PATH unless it names a path.
  explicit UrlOpener(std::string opener = "xdg-open") : _opener(std::move(opener)) {}

  /// Opens an http:// or https:// address and returns true once the opener started; it is not
  /// waited for. Any other address is refused with one warning line. With no opener on this
  /// machine (or when it cannot start), one line gives the address to open by hand.
  bool Open(const std::string& url) const;

  /// An http:// or https:// address (in any case) with something after the scheme and no spaces
  /// or control characters: what `Open` opens.
  static bool IsWebAddress(std::string_view url);

 private:
  std::string _opener;
};

}  // namespace engine
