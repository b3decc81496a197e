// The search over an album's photos by objects, events, year and the words
// of the description.
#pragma once

#include "AlbumUnit.h"
#include "PhotoUnit.h"
#include "StreamIntListUnit.h"

#include <cstdint>
#include <string>
#include <vector>

namespace glimmerand {

// The search conditions, in one byte.
using TSearchFlags = std::uint8_t;
inline constexpr TSearchFlags sfAnd = 1;    // objects and events combined with AND
inline constexpr TSearchFlags sfOr = 2;     // objects and events combined with OR
inline constexpr TSearchFlags sfYear = 4;   // the year must equal the one searched for
inline constexpr TSearchFlags sfWords = 8;  // every word must occur in the description

// How the chosen objects count: at least one of them, or all of them.
inline constexpr std::uint8_t ObjectModeAny = 0;
inline constexpr std::uint8_t ObjectModeAll = 1;

class TSearchEngine {
public:
  TSearchEngine() = default;

  // Marks every photo of the album found or not, and appends to results, in
  // album order, where the file of each found photo is: its path, else that
  // path made absolute, else that with the album's drive letter; a found
  // photo whose file is nowhere is not listed.  Names without a vocabulary
  // entry are dropped.  True when a path was appended.
  bool Search(TAlbum& album, const std::vector<std::string>& objectNames,
              const std::vector<std::string>& eventNames, const std::string& year,
              const std::string& words, std::uint8_t objectMode, TSearchFlags flags,
              std::vector<std::string>& results) const;

  // Whether the photo satisfies the conditions.  With exactly sfAnd: every
  // group (objects, events) that has entries holds and one of them has
  // entries; with exactly sfOr: the objects or the event hold; with any other
  // flags objects and events are combined with AND (holding also when both
  // are empty) and the year and words must hold too.
  bool MatchPhoto(const TPhoto& photo, const TStreamIntList& objectIDs,
                  const TStreamIntList& eventIDs, const std::string& year,
                  const std::vector<std::string>& searchWords, std::uint8_t objectMode,
                  TSearchFlags flags) const;

  // Where the search finds the file of a found photo of album with the path
  // name (see Search); false when it is nowhere or name is empty.
  static bool LocateFoundPhoto(const TAlbum& album, const std::string& name, std::string& located);
};

}  // namespace glimmerand
