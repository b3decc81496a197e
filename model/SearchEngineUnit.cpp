#include "SearchEngineUnit.h"

#include "SysUtils.h"
#include "globprocunit.h"

#include <algorithm>

namespace glimmerand {

namespace {

// An integer list that frees its entries with itself.
class TOwnedIntList : public TStreamIntList {
public:
  ~TOwnedIntList() override { FreeItems(); }
};

// The IDs of the names that the vocabulary has, in order; a name may give
// the same ID twice.
template <typename IDOfName>
void AddIDs(TStreamIntList& ids, const std::vector<std::string>& names, IDOfName idOfName) {
  for (const std::string& name : names) {
    const int id = idOfName(name);
    if (id != -1) ids.AddValue(id);
  }
}

// The chosen objects on the photo: any of them (mode 0) or all (mode 1).
bool ObjectsMatch(const TPhoto& photo, const TStreamIntList& objectIDs, std::uint8_t objectMode) {
  const int wanted = objectIDs.Count();
  int count = 0;
  for (int i = 0; i < wanted; ++i) {
    if (photo.GetObjectIDs().IndexOfValue(objectIDs.Int(i)->GetValue()) >= 0) ++count;
    if (objectMode == ObjectModeAny && count > 0) return true;
    if (objectMode == ObjectModeAll && count == wanted) return true;
  }
  return false;
}

// Whether piece, lower-cased in ASCII, is word (which is lower-cased).
bool EqualsLowered(std::string_view piece, const std::string& word) {
  if (piece.size() != word.size()) return false;
  for (std::size_t i = 0; i < piece.size(); ++i) {
    char c = piece[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != word[i]) return false;
  }
  return true;
}

// Every search word among the description's words (ExtractWords(..., 1)),
// walked in place: a search goes through every photo of the album.
bool WordsMatch(const TPhoto& photo, const std::vector<std::string>& searchWords) {
  return std::all_of(searchWords.begin(), searchWords.end(), [&](const std::string& word) {
    bool found = false;
    ForEachWord(photo.GetDescription(), [&](std::string_view piece) {
      found = EqualsLowered(piece, word);
      return !found;
    });
    return found;
  });
}

}  // namespace

bool TSearchEngine::MatchPhoto(const TPhoto& photo, const TStreamIntList& objectIDs,
                               const TStreamIntList& eventIDs, const std::string& year,
                               const std::vector<std::string>& searchWords, std::uint8_t objectMode,
                               TSearchFlags flags) const {
  const bool o = ObjectsMatch(photo, objectIDs, objectMode);
  const bool e = eventIDs.IndexOfValue(photo.GetEventID()) >= 0;
  const bool noObjects = objectIDs.Count() == 0;
  const bool noEvents = eventIDs.Count() == 0;
  const bool a = (o && e) || (o && noEvents) || (noObjects && e);
  if (flags == sfAnd) return a;
  if (flags == sfOr) return o || e;
  // The words are looked at last, and only when the rest holds.
  return (a || (noObjects && noEvents)) &&
         (!(flags & sfYear) || (!year.empty() && photo.GetYear() == year)) &&
         (!(flags & sfWords) || WordsMatch(photo, searchWords));
}

bool TSearchEngine::Search(TAlbum& album, const std::vector<std::string>& objectNames,
                           const std::vector<std::string>& eventNames, const std::string& year,
                           const std::string& words, std::uint8_t objectMode, TSearchFlags flags,
                           std::vector<std::string>& results) const {
  TOwnedIntList objectIDs;
  TOwnedIntList eventIDs;
  AddIDs(objectIDs, objectNames,
         [&](const std::string& name) { return album.ObjectIDOfName(name); });
  AddIDs(eventIDs, eventNames, [&](const std::string& name) { return album.EventIDOfName(name); });
  const std::vector<std::string> searchWords = ExtractWords(words, 1);

  bool found = false;
  for (TStreamObject* item : album.GetPhotos().List()) {
    auto* photo = static_cast<TPhoto*>(item);
    const bool match =
        MatchPhoto(*photo, objectIDs, eventIDs, year, searchWords, objectMode, flags);
    photo->SetFound(match);
    if (!match) continue;
    // Only the found photos' files are looked for.
    std::string located;
    if (!LocateFoundPhoto(album, photo->GetName(), located)) continue;
    results.push_back(located);
    found = true;
  }
  return found;
}

bool TSearchEngine::LocateFoundPhoto(const TAlbum& album, const std::string& name,
                                     std::string& located) {
  if (name.empty()) return false;
  if (FileExists(name)) {
    located = name;
    return true;
  }
  // The full path of a full name is the name itself, looked for just now.
  const std::string full = ExpandFileName(name);
  if (full == name) return LocateByDriveLetter(full, album.GetDriveLetter(), located);
  return album.LocatePhotoFile(full, located);
}

}  // namespace glimmerand
