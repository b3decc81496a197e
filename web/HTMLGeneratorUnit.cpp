/*
 * Writes linked HTML pages for the photos of the chosen albums: a frameset start page, a main
 * index, a page for each index group and group item, and photo pages. SetOptions comes first;
 * Generate then loads the albums and starts WriteMainIndex, which calls WriteGroupPage, which
 * calls WriteItemBanner, each keeping its own file open meanwhile. Photo pages met on the way
 * normally wait in a queue until the indexes are done, so that several requests for one file cost
 * one write. Lookups go through an index built once from the loaded albums, and progress display
 * is throttled by timers.
 */
#include "HTMLGeneratorUnit.h"

#include "AlbumUnit.h"
#include "AnsiCodePage.h"
#include "AnsiStrings.h"
#include "ComCtrls.h"
#include "Dialogs.h"
#include "Forms.h"
#include "Graphics.h"
#include "Jpeg.h"
#include "LocaleSettings.h"
#include "NViewLib.h"
#include "Streams.h"
#include "SysUtils.h"
#include "TextFiles.h"
#include "globprocunit.h"

#include <QDate>
#include <QLineEdit>
#include <QTime>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstdio>
#include <unordered_map>
#include <utility>

namespace glimmerand {

namespace {

const char* const IndexDirName = "GL2003_IndexPages";
const char* const MainIndexName = "GL2003_MainIndex.htm";
const char* const BannerPageName = "gl2003_banner.htm";
const char* const MainPageName = "gl2003_main.htm";
const char* const Generator = "<meta name=\"GENERATOR\" content=\"Glimmerand 2003\">";

// The style block of the main index, the group, item and banner pages.
void WriteStyle(TTextFileWriter& f) {
  f.WriteLine("    <style type=\"text/css\">");
  f.WriteLine("      .gltext {");
  f.WriteLine("      font-family: Verdana, Arial, Helvetica, sans-serif;");
  f.WriteLine("      font-size: 9pt;");
  f.WriteLine("      color: #000000;");
  f.WriteLine("    \ttext-decoration: none;");
  f.WriteLine("      font-weight: normal; }");
  f.WriteLine("    </style>");
}

// The opening lines of the main index, the group and the item pages, up to
// the end of the head.
void WriteIndexHead(TTextFileWriter& f, const std::string& title) {
  f.WriteLine("<html>");
  f.WriteLine(std::string("  ") + Generator);
  f.WriteLine("  <head>");
  f.WriteLine("    <title>" + title + "</title>");
  WriteStyle(f);
  f.WriteLine("  </head>");
}

// The closing lines of the group and item pages.
void WriteSpanEnd(TTextFileWriter& f) {
  f.WriteLine("    </span>");
  f.WriteLine("  </body>");
  f.WriteLine("</html>");
}

// A path as the target of a link or a picture.  Characters that would end the
// attribute or make the browser read the rest of the path as a query, a
// fragment, an escape or a character reference are percent-encoded, and so
// are those that the browser would drop or read otherwise: control characters
// (a tab or a line end is removed from a link), the backslash (read as '/',
// while here it belongs to the file's name) and a blank at either end (cut
// off).  So the link reaches the file of that name; everything else stays as
// it is.
std::string LinkOf(const std::string& path) {
  static const char Hex[] = "0123456789ABCDEF";
  std::string link;
  link.reserve(path.size());
  for (std::size_t i = 0; i < path.size(); ++i) {
    // A plain char may be signed; bytes above 0x7F would then be negative, pass the test for
    // control characters and index Hex out of range.
    const auto c = static_cast<unsigned char>(path[i]);
    const bool atAnEnd = i == 0 || i + 1 == path.size();
    const bool encoded = c < 0x20 || c == '%' || c == '#' || c == '?' || c == '"' || c == '&' ||
                         c == '\\' || (c == ' ' && atAnEnd);
    if (encoded) {
      // The high half of the byte comes first: '#' is 0x23 and becomes "%23", so "a b#1.jpg" gives
      // "a b%231.jpg", the inner blank staying as it is.
      link += '%';
      link += Hex[c >> 4];
      link += Hex[c & 0x0F];
    } else {
      link += static_cast<char>(c);
    }
  }
  return link;
}

// A text inside a double-quoted attribute: a double quote would end it.
std::string AttributeOf(const std::string& text) {
  std::string value;
  for (char c : text) {
    if (c == '"') value += "&quot;";
    else value += c;
  }
  return value;
}

// 7 gives "07" and 12 gives "12". The buffer has room for the longest int with its sign and the
// closing null.
std::string TwoDigits(int value) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%02d", value);
  return buffer;
}

// Clears read-only and the like, so that the file can be replaced.  A link
// at the name is left alone: the file it points to is not ours to change.
void MakeWritable(const std::string& fileName) {
  const std::string native = NativeFileName(fileName);
  struct stat st;
  // The mask drops the file type from st_mode and keeps the permission bits; only the owner's
  // write bit is added, so 0444 becomes 0644.
  if (::lstat(native.c_str(), &st) == 0 && S_ISREG(st.st_mode))
    ::chmod(native.c_str(), (st.st_mode & 07777) | S_IWUSR);
}

// The longest file name the directory can hold, in bytes of the native name.
long NameMax(const std::string& nativeDir) {
  // pathconf gives -1 both on an error and where there is no fixed limit; in either case the
  // system's general NAME_MAX is used.
  const long limit = ::pathconf(nativeDir.c_str(), _PC_NAME_MAX);
  return limit > 0 ? limit : NAME_MAX;
}

}  // namespace

bool IsWebPicture(const std::string& path) {
  // Both sides are upper-cased before they are compared, so the case of the extension does not
  // matter. A path without an extension is no web picture.
  const std::string ext = AsciiUpperCase(ExtractFileExt(path));
  if (ext.empty()) return false;
  for (const char* web : WebPictureExtensions)
    if (ext == AsciiUpperCase(web)) return true;
  return false;
}

std::string JpegPathOf(const std::string& path) { return ChangeFileExt(path, ".jpg"); }

// Builds the file name of an item page. It works byte by byte, and whatever is not an ASCII
// letter, a digit or a dot becomes an underscore: "New York" gives
// "GL2003_New_York_PhotoBanner.htm". WriteGroupPage uses the result for both the link and the
// file, so the two agree.
std::string ItemFileName(const std::string& itemName) {
  std::string name = "GL2003_" + itemName + "_PhotoBanner.htm";
  for (char& c : name) {
    const bool kept =
        c == '.' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    if (!kept) c = '_';
  }
  return name;
}

// The items of group 0 are album file paths, shown without directory and extension; the items of
// the other groups are texts and are used unchanged.
std::string ItemNameOf(std::uint8_t group, const std::string& item) {
  return group == 0 ? ChangeFileExt(ExtractFileName(item), "") : item;
}

// ---- The index ---------------------------------------------------------

struct THTMLGenerator::TIndex {
  using TPhotoNumbers = std::vector<int>;  // positions in the album's photo list, ascending

  // Kept for each album separately, because object and event IDs come from the album's own lists:
  // the same ID can stand for different names in two albums.
  struct TAlbumIndex {
    std::unordered_map<std::string, int> ObjectIDOfName;  // the first entry of each name
    std::unordered_map<std::string, int> EventIDOfName;
    std::unordered_map<int, std::string> ObjectNameOfID;  // the first entry of each ID
    std::unordered_map<int, TPhotoNumbers> PhotosWithObject;
    std::unordered_map<int, TPhotoNumbers> PhotosWithEvent;
    std::unordered_map<std::string, TPhotoNumbers> PhotosOfYear;
    std::unordered_map<std::string, TPhotoNumbers> PhotosOfDescription;
  };
  std::vector<TAlbumIndex> Albums;  // in the order of LoadedAlbums

  // Positions in LoadedAlbums and in that album's photo list. They hold only as long as neither
  // list changes after the index is built.
  struct TPlace {
    int Album;
    int Photo;
  };
  // By the photo path with ASCII letters lower-cased: every album's copy, in
  // load order and list order.
  std::unordered_map<std::string, std::vector<TPlace>> PhotosByPath;
  // Every photo path in the order of AnsiSortText, by its place in that
  // order; the paths that are the same text share one.
  std::unordered_map<std::string, std::size_t> RankOfPath;

  // Works in two passes. The first goes through the albums, fills the lookups and collects the
  // distinct photo paths; the second sorts those paths once and gives each its rank, so that
  // SortPhotos can later compare numbers instead of texts.
  explicit TIndex(const TAutoDeleteList& loaded) {
    Albums.resize(static_cast<std::size_t>(loaded.Count()));
    for (int a = 0; a < loaded.Count(); ++a) {
      const auto& album = *static_cast<const TAlbum*>(loaded.Get(a));
      TAlbumIndex& index = Albums[static_cast<std::size_t>(a)];
      for (TStreamObject* item : album.GetObjects().List()) {
        const auto* entity = static_cast<const TEntity*>(item);
        // emplace leaves an existing key alone, so with duplicate names or IDs the first entry
        // wins.
        index.ObjectIDOfName.emplace(entity->GetName(), entity->GetID());
        index.ObjectNameOfID.emplace(entity->GetID(), entity->GetName());
      }
      for (TStreamObject* item : album.GetEvents().List()) {
        const auto* entity = static_cast<const TEntity*>(item);
        index.EventIDOfName.emplace(entity->GetName(), entity->GetID());
      }
      const TPhotoList& photos = album.GetPhotos();
      for (int p = 0; p < photos.Count(); ++p) {
        const TPhoto& photo = *photos.Photo(p);
        for (TStreamObject* value : photo.GetObjectIDs().List()) {
          TPhotoNumbers& numbers =
              index.PhotosWithObject[static_cast<TStreamInt*>(value)->GetValue()];
          // A photo may carry the same object twice. As p only rises, looking at the last number
          // is enough to keep it single: IDs 4, 7, 4 on photo 2 enter 2 once under 4.
          if (numbers.empty() || numbers.back() != p) numbers.push_back(p);
        }
        index.PhotosWithEvent[photo.GetEventID()].push_back(p);
        index.PhotosOfYear[photo.GetYear()].push_back(p);
        index.PhotosOfDescription[photo.GetDescription()].push_back(p);
        PhotosByPath[AsciiLowerCase(photo.GetName())].push_back({a, p});
        // The 0 only holds the place; the real rank is set after sorting.
        RankOfPath.emplace(photo.GetName(), 0);
      }
    }
    std::vector<std::string> paths;
    paths.reserve(RankOfPath.size());
    for (const auto& entry : RankOfPath) paths.push_back(entry.first);
    AnsiSortText(paths);
    std::size_t rank = 0;
    std::string previous;
    for (std::size_t i = 0; i < paths.size(); ++i) {
      std::string key = AnsiTextKey(paths[i]);
      // The rank rises only where the text key changes, so paths with the keys A, A, B get the
      // ranks 0, 0, 1.
      if (i > 0 && key != previous) ++rank;
      RankOfPath[paths[i]] = rank;
      previous = std::move(key);
    }
  }

  // Gives null for a key that is not there, instead of adding an empty entry as operator[] would.
  // The pointer leads into the map and is valid as long as the index lives.
  static const TPhotoNumbers* Find(const auto& map, const auto& key) {
    auto it = map.find(key);
    return it == map.end() ? nullptr : &it->second;
  }
};

// Built on the first call and then reused. That call must come after Generate has loaded the
// albums and corrected the photo paths, since the index holds copies of those paths; Generate
// drops the old index at the start of a run.
const THTMLGenerator::TIndex& THTMLGenerator::Index() {
  if (!LookupIndex) LookupIndex = std::make_unique<TIndex>(*LoadedAlbums);
  return *LookupIndex;
}

// ---- The generator -----------------------------------------------------

THTMLGenerator::THTMLGenerator() : LoadedAlbums(std::make_unique<TAutoDeleteList>()) {}

THTMLGenerator::~THTMLGenerator() {
  Albums.clear();
  LookupIndex.reset();
  LoadedAlbums->FreeAll();
  LoadedAlbums.reset();
  ConvertedFiles.clear();
}

// Only stores the values. The directories are later joined to file names by plain concatenation,
// so they must end with a separator. The progress bar and the edits may be null, which turns off
// that part of the display; otherwise they are not owned and must outlive the run.
void THTMLGenerator::SetOptions(const std::vector<std::string>& albums, bool inAlbumDirectory,
                                bool inDifferentDirectory, const std::string& htmlDirectory,
                                const std::string& startPageDirectory,
                                const std::string& startPageName, bool onlyWebPictures,
                                bool convertPictures, TProgressBar* progressBar,
                                QLineEdit* indexGroupEdit, QLineEdit* indexItemEdit,
                                QLineEdit* toDoEdit, QLineEdit* currentPhotoEdit,
                                QLineEdit* convertingEdit, bool overwriteJPG) {
  Albums = albums;
  InAlbumDirectory = inAlbumDirectory;
  InDifferentDirectory = inDifferentDirectory;
  HTMLDirectory = htmlDirectory;
  StartPageDirectory = startPageDirectory;
  StartPageName = startPageName;
  OnlyWebPictures = onlyWebPictures;
  ConvertPictures = convertPictures;
  ProgressBar = progressBar;
  IndexGroupEdit = indexGroupEdit;
  IndexItemEdit = indexItemEdit;
  ToDoEdit = toDoEdit;
  CurrentPhotoEdit = currentPhotoEdit;
  ConvertingEdit = convertingEdit;
  OverwriteJPG = overwriteJPG;
}

// The list keeps ownership. The cast is unchecked and relies on Generate putting nothing but
// albums into LoadedAlbums.
TAlbum* THTMLGenerator::LoadedAlbum(int index) const {
  return static_cast<TAlbum*>(LoadedAlbums->Get(index));
}

// Ends with the separator, so that file names can be appended directly.
std::string THTMLGenerator::IndexDirectory() const {
  return StartPageDirectory + IndexDirName + PathDelim;
}

// Notes the text for the edit instead of drawing it at once. Each edit has one entry, so a newer
// text replaces one not yet shown, and an unchanged text costs nothing. SetCount stamps the order
// of the changes for ShowProgress.
void THTMLGenerator::SetEditText(QLineEdit* edit, const std::string& text) {
  if (!edit) return;
  for (TShownText& shown : ShownTexts)
    if (shown.Edit == edit) {
      if (shown.Text != text) {
        shown.Text = text;
        shown.Shown = false;
        shown.SetAt = ++SetCount;
        ShowProgress(false);
      }
      return;
    }
  ShownTexts.push_back({edit, text, false, ++SetCount});
  ShowProgress(false);
}

// Brings the bar and the edits up to date, at most once in each ShowInterval unless now is true.
// The timer is invalid at the start of a run, so the first call draws at once. Texts held back at
// the end of a run need the final call with true, or they would never appear.
void THTMLGenerator::ShowProgress(bool now) {
  if (!now && SinceShown.isValid() && SinceShown.elapsed() < ShowInterval) return;
  ApplyProgressSteps();
  std::vector<TShownText*> due;
  for (TShownText& shown : ShownTexts)
    if (!shown.Shown) due.push_back(&shown);
  // The edits change in the order in which their texts were last set, not in the order in which
  // the edits were first used.
  std::sort(due.begin(), due.end(),
            [](const TShownText* a, const TShownText* b) { return a->SetAt < b->SetAt; });
  for (TShownText* shown : due) {
    shown->Shown = true;
    shown->Edit->setText(AnsiToQString(shown->Text));
  }
  SinceShown.start();
}

// Steps are counted here and reach the bar together: 40 photos within one interval become a single
// StepIt(40).
void THTMLGenerator::StepProgress() {
  if (!ProgressBar) return;
  ++PendingSteps;
  ShowProgress(false);
}

// Also called directly before the bar gets a new range, so that steps of the old range are not
// counted in the new one.
void THTMLGenerator::ApplyProgressSteps() {
  if (!ProgressBar || PendingSteps == 0) return;
  ProgressBar->StepIt(PendingSteps);
  PendingSteps = 0;
}

// Lets the application handle its events from time to time during the run. A call that comes too
// early only sets EntriesSinceProcessed, by which Generate knows that one more round is due after
// the indexes.
void THTMLGenerator::ProcessMessagesWhenDue() {
  if (SinceProcessed.isValid() && SinceProcessed.elapsed() < ProcessInterval) {
    EntriesSinceProcessed = true;
    return;
  }
  EntriesSinceProcessed = false;
  ProcessMessages();
  // Started after the events are handled, so the time the handlers take does not count towards the
  // interval.
  SinceProcessed.start();
}

// Sorts by the ranks worked out in the index, which saves building text keys again for every item
// page.
void THTMLGenerator::SortPhotos(std::vector<std::string>& photos) {
  if (photos.size() < 2) return;
  const TIndex& index = Index();
  // The place breaks ties: ranks 5, 2, 5 at places 0, 1, 2 sort to (2,1), (5,0), (5,2).
  std::vector<std::pair<std::size_t, std::size_t>> order;  // the rank, the place in photos
  order.reserve(photos.size());
  for (std::size_t i = 0; i < photos.size(); ++i) {
    auto it = index.RankOfPath.find(photos[i]);
    if (it == index.RankOfPath.end()) {
      // A path the index does not know has no rank, so the whole list is sorted by text instead.
      // Nothing has been moved out of photos yet, so it is still complete.
      AnsiSortText(photos);
      return;
    }
    order.emplace_back(it->second, i);
  }
  // By rank, the same texts in the order they came: what AnsiSortText gives.
  std::sort(order.begin(), order.end());
  std::vector<std::string> sorted;
  sorted.reserve(photos.size());
  for (const auto& entry : order) sorted.push_back(std::move(photos[entry.second]));
  photos = std::move(sorted);
}

// ---- Photo pages that wait -----------------------------------------------

std::string THTMLGenerator::PageKey(const std::string& path) {
  // The key names the file itself and not its spelling: the directory is resolved through links
  // and the name is added after a null byte, which no path can contain. Two routes to one
  // directory thus give one key. Resolving is done once for each directory in a run.
  const std::string dir = ExtractFilePath(path);
  auto it = ResolvedDirectories.find(dir);
  if (it == ResolvedDirectories.end()) {
    std::string resolved = dir;
    const std::string native = NativeFileName(dir.empty() ? std::string(".") : dir);
    // Given a null buffer, realpath allocates the result, which has to be freed here. If it fails,
    // for instance because the directory does not exist, the path serves as it was written.
    if (char* real = ::realpath(native.c_str(), nullptr)) {
      resolved = std::string(real) + '/';
      std::free(real);
    }
    it = ResolvedDirectories.emplace(dir, std::move(resolved)).first;
  }
  return it->second + '\0' + ExtractFileName(path);
}

void THTMLGenerator::QueuePhotoPage(const std::string& imagePath, const std::string& pagePath,
                                    const std::string& infoPath) {
  // The outcome must be as if each photo page were written at the moment it is queued. Of several
  // requests for one file only the last would survive, so a later one overwrites the waiting entry
  // and the file is written once.
  const std::string key = PageKey(pagePath);
  for (const std::string& open : OpenIndexPages)
    if (open == key) {
      // An index page with this very file is still open. Waiting would put the photo page after
      // the index page is finished, so it is written now.
      WritePhotoPage(imagePath, pagePath, infoPath);
      return;
    }
  auto it = PendingOfKey.find(key);
  if (it == PendingOfKey.end()) {
    PendingOfKey.emplace(key, PendingPages.size());
    PendingPages.push_back({imagePath, pagePath, infoPath});
  } else {
    TPendingPage& page = PendingPages[it->second];
    page.ImagePath = imagePath;
    page.PagePath = pagePath;
    page.InfoPath = infoPath;
  }
}

void THTMLGenerator::WritePendingPages() {
  for (TPendingPage& page : PendingPages) {
    // OpenIndexPage has already written these; writing them again would overwrite the index page
    // that followed.
    if (page.Written) continue;
    page.Written = true;
    WritePhotoPage(page.ImagePath, page.PagePath, page.InfoPath);
  }
  PendingPages.clear();
  PendingOfKey.clear();
}

// Must be called before the writer for an index page is created. If a photo page is waiting for
// the same file, it is written first, so that the index page comes after it just as without the
// queue.
void THTMLGenerator::OpenIndexPage(const std::string& path) {
  const std::string key = PageKey(path);
  auto it = PendingOfKey.find(key);
  if (it != PendingOfKey.end()) {
    TPendingPage& page = PendingPages[it->second];
    // Only the key is removed. The entry stays in PendingPages because the other keys hold
    // positions in that vector; a later request for this file starts a new entry.
    PendingOfKey.erase(it);
    // Marked before the write, so that if the write fails, the clean-up in Generate does not try
    // this page again.
    page.Written = true;
    WritePhotoPage(page.ImagePath, page.PagePath, page.InfoPath);
  }
  OpenIndexPages.push_back(key);
}

// Index pages nest, so the last one opened is the one being closed. Called after the file itself
// is closed.
void THTMLGenerator::CloseIndexPage() { OpenIndexPages.pop_back(); }

// Runs the whole generation and returns the photos that were not found, followed by the photos
// reported as left out. If the index directory cannot be made, only the missing photos are
// returned. An error while writing pages goes on to the caller after the display and the cursor
// are restored.
std::vector<std::string> THTMLGenerator::Generate() {
  // State of an earlier run is dropped first. The index goes along with the albums it describes,
  // and the invalid timers make the first progress display and the first event handling happen at
  // once.
  LookupIndex.reset();
  LoadedAlbums->FreeAll();
  Reports.clear();
  ReportedPhotos.clear();
  PendingPages.clear();
  PendingOfKey.clear();
  ResolvedDirectories.clear();
  NameLimits.clear();
  OpenIndexPages.clear();
  ToDoCount = 0;
  ShownTexts.clear();
  SinceShown.invalidate();
  PendingSteps = 0;
  SinceProcessed.invalidate();
  EntriesSinceProcessed = false;
  std::vector<std::string> notFound;

  for (const std::string& path : Albums) {
    // An album file that is gone is skipped and does not appear in the result.
    if (!FileExists(path)) continue;
    std::unique_ptr<TAlbum> loaded = TAlbum::CreateFromFile(path);
    TAlbum* album = loaded.get();
    // The list takes over ownership here; album stays usable as a plain pointer until the next
    // FreeAll.
    LoadedAlbums->Add(loaded.release());
    TPhotoList& photos = album->GetPhotos();
    if (ProgressBar) {
      ProgressBar->SetMin(0);
      ProgressBar->SetMax(photos.Count());
      ProgressBar->SetPosition(0);
      ProgressBar->SetStep(1);
    }
    for (int i = 0; i < photos.Count(); ++i) {
      TPhoto& photo = *photos.Photo(i);
      if (!FileExists(photo.GetName())) {
        // A photo missing at its stored path is looked for under a path made with the first
        // character of the album's own path. If it is there, the loaded album is given the new
        // path, which must happen before the index is built. If not, the result lists the path
        // tried last, and the photo stays in the album.
        const std::string fallback = DriveLetterPath(photo.GetName(), path[0]);
        if (FileExists(fallback)) photo.SetName(fallback);
        else notFound.push_back(fallback);
      }
      StepProgress();
    }
    // Steps still held back belong to this album's range and must reach the bar before the next
    // album sets its own.
    ApplyProgressSteps();
  }
  if (ProgressBar) ProgressBar->SetPosition(0);

  const std::string indexDir = IndexDirectory();
  // mkdir makes one level only, so the start page directory has to exist already.
  if (DirectoryExists(indexDir) || ::mkdir(NativeFileName(indexDir).c_str(), 0777) == 0) {
    ShowMessage(std::string("Glimmerand 2003 has created a subdirectory called \"") + indexDir +
                "\". " + "\r\r" +
                "Do not forget to copy this directory if you want to copy photos and " +
                "html pages to a cd rom or to another storage facility." + "\r\r" +
                "Generation process will continue after clicking the ok button.");
    Screen().SetCursor(crHourGlass);
    try {
      std::string mainIndexPath;
      try {
        WriteMainIndex(mainIndexPath);
      } catch (...) {
        // The photo pages met so far remain, as the index pages do; the
        // error of the index page is the one that ends the run.
        for (TPendingPage& page : PendingPages) {
          if (page.Written) continue;
          page.Written = true;
          try {
            WritePhotoPage(page.ImagePath, page.PagePath, page.InfoPath);
          } catch (...) {
          }
        }
        // Errors of the waiting pages were swallowed above, so this passes on the error of the
        // index page, and the outer handler then restores the cursor.
        throw;
      }
      // What came in since the last entry is handled while the run is still going.
      if (EntriesSinceProcessed) {
        EntriesSinceProcessed = false;
        ProcessMessages();
      }
      // The start pages come last: they need mainIndexPath, which WriteMainIndex fills in.
      WritePendingPages();
      WriteStartPages(mainIndexPath);
    } catch (...) {
      ShowProgress(true);
      Screen().SetCursor(crArrow);
      throw;
    }
    ShowProgress(true);
    Screen().SetCursor(crArrow);
    // Added only here because the reports come up while the item pages are written.
    notFound.insert(notFound.end(), Reports.begin(), Reports.end());
  } else {
    ShowMessage(std::string("Cannot create subdirectory ") + IndexDirName + PathDelim + " in " +
                StartPageDirectory + ".");
  }
  return notFound;
}

// Lists the items of a group over all loaded albums: 0 the album files, 1 the objects, 2 the
// events, 3 the years, 4 the descriptions. Another number gives an empty list. The order is that
// of loading; WriteGroupPage sorts afterwards.
std::vector<std::string> THTMLGenerator::GetGroupItems(std::uint8_t group) {
  std::vector<std::string> items;
  std::unordered_set<std::string> held;  // AnsiTextKey of each item
  auto addNew = [&](const std::string& text) {
    // insert tells whether the key was new, so of texts with the same key the first spelling met
    // is kept. Album files do not pass through here and are all listed.
    if (held.insert(AnsiTextKey(text)).second) items.push_back(text);
  };
  for (TStreamObject* item : LoadedAlbums->List()) {
    const auto& album = *static_cast<const TAlbum*>(item);
    switch (group) {
      case 0: items.push_back(album.GetFileName()); break;
      case 1:
      case 2: {
        const TEntityList& vocabulary = group == 1 ? album.GetObjects() : album.GetEvents();
        for (int i = 0; i < vocabulary.Count(); ++i) addNew(vocabulary.NameAt(i));
        break;
      }
      case 3:
      case 4: {
        const TPhotoList& photos = album.GetPhotos();
        for (int i = 0; i < photos.Count(); ++i) {
          const TPhoto& photo = *photos.Photo(i);
          const std::string& text = group == 3 ? photo.GetYear() : photo.GetDescription();
          // Photos without a year or a description form no item of their own.
          if (!text.empty()) addNew(text);
        }
        break;
      }
      default: break;
    }
  }
  return items;
}

// Collects the paths album by album, so a photo that is in two matching albums appears twice. The
// item is compared exactly, byte for byte.
std::vector<std::string> THTMLGenerator::GetItemPhotos(std::uint8_t group,
                                                       const std::string& item) {
  std::vector<std::string> paths;
  if (group >= IndexGroupCount) return paths;
  const TIndex& index = Index();
  for (int a = 0; a < LoadedAlbums->Count(); ++a) {
    const TAlbum& album = *LoadedAlbum(a);
    const TIndex::TAlbumIndex& albumIndex = index.Albums[static_cast<std::size_t>(a)];
    const TPhotoList& photos = album.GetPhotos();
    if (group == 0) {
      if (album.GetFileName() != item) continue;
      for (int p = 0; p < photos.Count(); ++p) paths.push_back(photos.Photo(p)->GetName());
      continue;
    }
    const TIndex::TPhotoNumbers* numbers = nullptr;
    if (group == 1 || group == 2) {
      const auto& ids = group == 1 ? albumIndex.ObjectIDOfName : albumIndex.EventIDOfName;
      auto it = ids.find(item);
      // Names are turned into IDs separately for each album. An album without the name, or with a
      // negative ID for it, adds nothing.
      if (it == ids.end() || it->second < 0) continue;  // the album takes no part
      numbers = TIndex::Find(group == 1 ? albumIndex.PhotosWithObject : albumIndex.PhotosWithEvent,
                             it->second);
    } else {
      numbers =
          TIndex::Find(group == 3 ? albumIndex.PhotosOfYear : albumIndex.PhotosOfDescription, item);
    }
    // Null means that the album has no photo for this item.
    if (numbers)
      for (int p : *numbers) paths.push_back(photos.Photo(p)->GetName());
  }
  return paths;
}

// ---- Pages -------------------------------------------------------------

void THTMLGenerator::WriteMainIndex(std::string& mainIndexPath) {
  const std::string indexDir = IndexDirectory();
  mainIndexPath = indexDir + MainIndexName;
  // Announced before the writer opens the file, so that a waiting photo page for the same file can
  // be written first.
  OpenIndexPage(mainIndexPath);
  TTextFileWriter f(mainIndexPath);
  WriteIndexHead(f, "Main Index");
  f.WriteLine("  <body bgcolor=\"#FFFFFF\">");
  f.WriteLine("  <span class=\"gltext\"><b>Main Index</b><br><br>");

  if (ProgressBar) {
    // Steps left from before must not count in the range set below.
    ApplyProgressSteps();
    int total = 0;
    for (int g = 0; g < IndexGroupCount; ++g)
      total += static_cast<int>(GetGroupItems(static_cast<std::uint8_t>(g)).size());
    ProgressBar->SetMin(0);
    ProgressBar->SetMax(total);
    ProgressBar->SetPosition(0);
    ProgressBar->SetStep(1);
  }

  for (int g = 0; g < IndexGroupCount; ++g) {
    const auto group = static_cast<std::uint8_t>(g);
    const std::string plural = std::string(IndexGroupNames[g]) + "s";
    const std::string groupFile = "GL2003_" + plural + ".htm";
    SetEditText(IndexGroupEdit, IndexGroupNames[g]);
    // The link is a bare file name because the group pages lie in the same directory as the main
    // index.
    f.WriteLine("  <a href=\"" + LinkOf(groupFile) + "\">" + plural + "</a><br><br>");
    std::vector<std::string> items = GetGroupItems(group);
    WriteGroupPage(mainIndexPath, group, indexDir + groupFile, items);
  }

  f.WriteLine("  </class>");
  f.WriteLine("  </body>");
  f.WriteLine("</html>");
  f.Close();
  CloseIndexPage();
}

// Sorts items in place, so the caller's list is in page order afterwards. For each item it writes
// the link and then the whole item page while this page stays open.
void THTMLGenerator::WriteGroupPage(const std::string& mainIndexPath, std::uint8_t group,
                                    const std::string& groupPagePath,
                                    std::vector<std::string>& items) {
  const std::string mainIndexName = ExtractFileName(mainIndexPath);
  const std::string name = IndexGroupNames[group];
  AnsiSortText(items);

  OpenIndexPage(groupPagePath);
  TTextFileWriter f(groupPagePath);
  WriteIndexHead(f, name);
  f.WriteLine("  <body bgcolor=\"#FFFFFF\">");
  f.WriteLine("    <span class=\"gltext\">");
  f.WriteLine("      <a href=\"" + LinkOf(mainIndexName) + "\">Main index</a><br><br>");
  f.WriteLine("      " + name);
  f.WriteLine("    <br><br>");

  const std::string indexDir = IndexDirectory();
  for (const std::string& item : items) {
    SetEditText(IndexItemEdit, item);
    const std::string itemName = ItemNameOf(group, item);
    const std::string itemFile = ItemFileName(itemName);
    f.WriteLine("<a href=\"" + LinkOf(itemFile) + "\">" + itemName + "</a><br>");
    std::vector<std::string> photos = GetItemPhotos(group, item);
    // WriteItemBanner counts this down by one for each photo, so it has to be set before the call.
    ToDoCount = static_cast<std::int64_t>(photos.size());
    SetEditText(ToDoEdit, IntToStr(ToDoCount));
    WriteItemBanner(mainIndexName, groupPagePath, indexDir + itemFile, itemName, group, photos);
  }
  if (items.empty()) f.WriteLine("No items available");

  WriteSpanEnd(f);
  f.Close();
  CloseIndexPage();
}

// Writes the page of one item with a numbered link for each photo, and queues the photo pages
// behind those links. It sorts photos in place first, because the numbers follow that order.
void THTMLGenerator::WriteItemBanner(const std::string& mainIndexName,
                                     const std::string& groupPagePath,
                                     const std::string& bannerPath, const std::string& itemName,
                                     std::uint8_t group, std::vector<std::string>& photos) {
  const std::string name = IndexGroupNames[group];
  SortPhotos(photos);

  OpenIndexPage(bannerPath);
  TTextFileWriter f(bannerPath);
  WriteIndexHead(f, "PhotoBanner for " + itemName);
  f.WriteLine("  <body>");
  f.WriteLine("    <span class=\"gltext\">");
  f.WriteLine("     <a href=\"" + LinkOf(StripDrive(groupPagePath)) + "\">Back to " +
              AsciiLowerCase(name) + "s</a><br><br>");
  f.WriteLine("     <a href=\"" + LinkOf(mainIndexName) + "\">Main index</a><br><br>");
  f.WriteLine("     " + name + ": " + itemName);
  f.WriteLine("     <br><br>");

  bool anyIncluded = false;
  for (std::size_t i = 0; i < photos.size(); ++i) {
    const std::string& photo = photos[i];
    SetEditText(CurrentPhotoEdit, ExtractFileName(photo));
    // This may convert the picture, so the link and the page below use the path in choice and not
    // the album's path.
    const TPictureChoice choice = PictureStep(photo);
    // A photo that cannot have a page is reported and left out; the run goes on.
    if (choice.Included && !choice.PageNameFits)
      Report(photo, "the name of its page would be too long");
    if (choice.Included && choice.PageNameFits) {
      anyIncluded = true;
      const std::string& picture = choice.Picture;
      const std::string& pagePath = choice.PagePath;
      // Paths here are native: a backslash is part of a name, not a separator.
      std::string link;
      // Only the first characters are compared, as drive letters: C:/a/x.jpg and C:/web/ agree on
      // C, so the link is written without its drive. Two paths that begin with '/' agree as well.
      // Pages in a separate HTML directory keep the full path.
      if (!InDifferentDirectory && !picture.empty() && !StartPageDirectory.empty() &&
          picture[0] == StartPageDirectory[0])
        link = StripDrive(pagePath);
      else link = pagePath;
      // The number is the place in the sorted list, so a photo left out leaves a gap: without the
      // second of three, the links read 1 and 3.
      f.WriteLine("<a href=\"" + LinkOf(link) + "\" target=\"main\">" +
                  IntToStr(static_cast<std::int64_t>(i + 1)) + "</a><br>");
      // The page gets two paths: the picture to show, which may be a converted JPEG, and the
      // photo's path in the album, under which its details are found.
      QueuePhotoPage(InDifferentDirectory ? picture : StripDrive(picture), pagePath, photo);
    }
    // Photos left out pass here too, so the count shown ends at 0 for each item.
    StepProgress();
    if (ToDoEdit) SetEditText(ToDoEdit, IntToStr(--ToDoCount));
    // Events are handled while the main index, the group page and this page are all still open.
    ProcessMessagesWhenDue();
  }
  if (!anyIncluded) f.WriteLine("No photos available for this item.");

  WriteSpanEnd(f);
  f.Close();
  CloseIndexPage();
}

void THTMLGenerator::WritePhotoPage(const std::string& imagePath, const std::string& pagePath,
                                    const std::string& infoPath) {
  // Unless there is a separate HTML directory, Choice puts the page beside the picture, so the
  // bare file name reaches it. In a separate directory the page needs the whole path.
  const std::string source = InDifferentDirectory ? imagePath : ExtractFileName(imagePath);
  TTextFileWriter f(pagePath);
  f.WriteLine("<html>");
  f.WriteLine("<head>");
  f.WriteLine("<title>" + pagePath + "</title>");
  f.WriteLine(Generator);
  f.WriteLine("</head>");
  f.WriteLine("<body>");
  f.WriteLine("<p><img src=\"" + LinkOf(source) + "\" alt=\"" + AttributeOf(source) +
              "(????? bytes)\"></p>");
  f.WriteLine("<body bgcolor=\"#FFFFFF\">");
  WritePhotoInfo(f, infoPath);
  f.WriteLine("</body>");
  f.WriteLine("</html>");
  f.Close();
}

// Lists the photo's details once for each place it has in the loaded albums. The path is looked up
// with ASCII letters lower-cased, as the index stores it; a path that is not found leaves only the
// opening line.
void THTMLGenerator::WritePhotoInfo(TTextFileWriter& f, const std::string& photoPath) {
  static const std::string Indent =
      "&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp";
  f.WriteLine("<p>Photo is part of:<br></p>");
  const TIndex& index = Index();
  auto it = index.PhotosByPath.find(AsciiLowerCase(photoPath));
  if (it == index.PhotosByPath.end()) return;
  for (const TIndex::TPlace& place : it->second) {
    const TAlbum& album = *LoadedAlbum(place.Album);
    const TPhoto& photo = *album.GetPhotos().Photo(place.Photo);
    f.WriteLine("<p><br><font color=\"#008000\">Album: " + ExtractFileName(album.GetFileName()) +
                "</font><br><br></p>");
    if (!album.GetDescription().empty())
      f.WriteLine("<p>" + album.GetDescription() + "<br><br></p>");
    if (!photo.GetDescription().empty())
      f.WriteLine("<p>Description: " + photo.GetDescription() + "<br></p>");
    if (!photo.GetYear().empty()) f.WriteLine("<p>Year: " + photo.GetYear() + "<br></p>");
    const TStreamIntList& objects = photo.GetObjectIDs();
    if (objects.Count() > 0) {
      // The names must come from the album of this place, since the same ID may mean something
      // else in another album.
      const auto& names = index.Albums[static_cast<std::size_t>(place.Album)].ObjectNameOfID;
      f.WriteLine("<p>Objects on photo:<br><br></p>");
      f.WriteLine("<p>");
      for (int i = 0; i < objects.Count(); ++i) {
        const int id = objects.Int(i)->GetValue();
        // An ID of -1 or one without an entry still gets its line, with no name on it.
        auto name = id == -1 ? names.end() : names.find(id);
        f.WriteLine(Indent + (name == names.end() ? std::string() : name->second) + "<br>");
      }
      f.WriteLine("</p>");
    }
  }
}

void THTMLGenerator::WriteStartPages(const std::string& mainIndexPath) {
  // The two page writers hand back the bare names of their files, so the frameset links them
  // relative to the start page, beside which they lie.
  std::string banner, main;
  WriteBannerPage(banner);
  WriteMainPage(main);
  WriteStartPage(StripDrive(banner), StripDrive(mainIndexPath), StripDrive(main));
}

void THTMLGenerator::WriteBannerPage(std::string& name) {
  const QDate date = QDate::currentDate();
  const QTime time = QTime::currentTime();
  // Hours and minutes are padded to two digits and the day is not: day 5 at hour 9, minute 7 gives
  // "5", "09" and "07".
  const std::string created = IntToStr(date.day()) + " " + LongMonthName(date.month()) + " " +
                              IntToStr(date.year()) + " " + TwoDigits(time.hour()) +
                              TimeSeparator() + TwoDigits(time.minute());
  name = BannerPageName;
  TTextFileWriter f(StartPageDirectory + name);
  f.WriteLine("<html>");
  f.WriteLine("  <head>");
  f.WriteLine(std::string("    ") + Generator);
  f.WriteLine("    <meta name=\"Microsoft Border\" content=\"none\">");
  f.WriteLine("    <base target=\"contents\">");
  WriteStyle(f);
  f.WriteLine("    <title>Glimmerand 2003 WebView Banner</title>");
  f.WriteLine("  </head>");
  f.WriteLine("  <body bgcolor=\"#FFFFFF\">");
  f.WriteLine("    <span class=\"gltext\"><center>Glimmerand 2003 WebView - Created " + created +
              "</center></class>");
  f.WriteLine("  </body>");
  f.WriteLine("</html>");
  f.Close();
}

void THTMLGenerator::WriteMainPage(std::string& name) {
  // An empty page that fills the main frame until a photo link is followed.
  name = MainPageName;
  TTextFileWriter f(StartPageDirectory + name);
  f.WriteLine("<html>");
  f.WriteLine("<head>");
  f.WriteLine(Generator);
  f.WriteLine("<meta name=\"Microsoft Border\" content=\"none\">");
  f.WriteLine("<base target=\"contents\">");
  f.WriteLine("<title>Glimmerand 2003 WebView Contents</title>");
  f.WriteLine("</head>");
  f.WriteLine("<body bgcolor=\"#FFFFFF\">");
  f.WriteLine("</body>");
  f.WriteLine("</html>");
  f.Close();
}

// Ties the pages together: the banner in a row 64 pixels high, below it the index in a column 250
// pixels wide and the photo pages in the rest.
void THTMLGenerator::WriteStartPage(const std::string& bannerSrc, const std::string& contentsSrc,
                                    const std::string& mainSrc) {
  TTextFileWriter f(StartPageDirectory + StartPageName);
  f.WriteLine("<html>");
  f.WriteLine("<head>");
  f.WriteLine(Generator);
  f.WriteLine("<title>Glimmerand Webview</title>");
  f.WriteLine("</head>");
  f.WriteLine("<frameset rows=\"64,*\" BORDER=0 FRAMESPACING=0 FRAMEBORDER=0>");
  f.WriteLine("<frame name=\"banner\" scrolling=\"no\" noresize target=\"contents\" src=\"" +
              LinkOf(bannerSrc) + "\">");
  f.WriteLine("<frameset cols=\"250,*\" BORDER=0 FRAMESPACING=0 FRAMEBORDER=0>");
  f.WriteLine("<frame name=\"contents\" target=\"main\" src=\"" + LinkOf(contentsSrc) + "\">");
  // The frame name must match the target="main" that WriteItemBanner puts on its links, or the
  // photo pages would open elsewhere.
  f.WriteLine("<frame name=\"main\" src=\"" + LinkOf(mainSrc) + "\">");
  f.WriteLine("</frameset>");
  f.WriteLine("<noframes>");
  f.WriteLine("<body>");
  f.WriteLine("<p>This page uses frames, but your browser doesn't support them.</p>");
  f.WriteLine("</body>");
  f.WriteLine("</noframes>");
  f.WriteLine("</frameset>>");
  f.WriteLine("</html>");
  f.Close();
}

// ---- Pictures ----------------------------------------------------------

void THTMLGenerator::Report(const std::string& photo, const std::string& reason) {
  // A photo can turn up under several items but is reported once, with the first reason given.
  if (ReportedPhotos.insert(photo).second) Reports.push_back(photo + " (" + reason + ")");
}

bool THTMLGenerator::ConvertedFilesHold(const std::string& path) const {
  // ConvertedKeys holds the same paths as ConvertedFiles for quick lookup, so PictureStep has to
  // add to both.
  return ConvertedKeys.count(path) > 0;
}

// Whether the file system can hold a file of this path: its name within the
// directory's limit (asked once a directory in a run) and the whole path
// within the system's, counted in the bytes of the native name.
bool THTMLGenerator::NameFits(const std::string& path) const {
  const std::string native = NativeFileName(path);
  // "/web/a.htm" has its last slash at 4, which gives the directory "/web" and a name of 10 - 4 -
  // 1 = 5 bytes. "/a.htm" belongs to "/", and a name without a slash to the current directory.
  const std::size_t slash = native.rfind('/');
  const std::string dir = slash == std::string::npos ? "."
                          : slash == 0               ? "/"
                                                     : native.substr(0, slash);
  const std::size_t nameLength =
      slash == std::string::npos ? native.size() : native.size() - slash - 1;
  auto it = NameLimits.find(dir);
  if (it == NameLimits.end()) it = NameLimits.emplace(dir, NameMax(dir)).first;
  // The whole path must be shorter than PATH_MAX, because that limit includes the closing null.
  return nameLength <= static_cast<std::size_t>(it->second) && native.size() < PATH_MAX;
}

// Works out the page that goes with a picture, without touching any file. /p/a.jpg gets
// /p/GL2003_a.jpg.htm, or the same name in HTMLDirectory. Keeping the extension gives a.jpg and
// a.png separate pages. A picture left out gets no page path.
THTMLGenerator::TPictureChoice THTMLGenerator::Choice(bool included,
                                                      const std::string& picture) const {
  TPictureChoice choice;
  choice.Included = included;
  choice.Picture = picture;
  if (included) {
    const std::string pageDir = InDifferentDirectory ? HTMLDirectory : ExtractFilePath(picture);
    choice.PagePath = pageDir + "GL2003_" + ExtractFileName(picture) + ".htm";
    choice.PageNameFits = NameFits(choice.PagePath);
  }
  return choice;
}

// Decides which picture stands for a photo, and converts it if need be. OnlyWebPictures comes
// before ConvertPictures: web pictures are taken and the rest left out. With neither option, each
// photo is linked as it is. With ConvertPictures alone, a photo that is no web picture is replaced
// by a JPEG beside it.
THTMLGenerator::TPictureChoice THTMLGenerator::PictureStep(const std::string& photo) {
  const bool web = IsWebPicture(photo);
  if (OnlyWebPictures) {
    SetEditText(ConvertingEdit, "no");
    return Choice(web, photo);
  }
  if (!ConvertPictures) return Choice(true, photo);
  if (web) {
    SetEditText(ConvertingEdit, "no");
    return Choice(true, photo);
  }
  const std::string jpeg = JpegPathOf(photo);
  // Made before any conversion, because whether the page name fits decides if converting is worth
  // the work.
  TPictureChoice choice = Choice(true, jpeg);
  if (ConvertedFilesHold(photo)) {
    SetEditText(ConvertingEdit, "no");
  } else {
    // Recorded before the attempt, so a photo found under several items is handled once, whether
    // or not a JPEG comes of it.
    ConvertedFiles.push_back(photo);
    ConvertedKeys.insert(photo);
    // A picture that no page can show is not converted.
    if (!FileExists(photo) || !choice.PageNameFits) {
      SetEditText(ConvertingEdit, "no");
    } else if (!FileExists(jpeg) || OverwriteJPG) {
      // A JPEG already there is kept unless OverwriteJPG is set, in which case it is made anew.
      ConvertToJpeg(photo, jpeg);
    }
  }
  return choice;
}

void THTMLGenerator::ConvertToJpeg(const std::string& source, const std::string& jpeg) {
  SetEditText(ConvertingEdit, "yes");
  TBitmap bitmap;
  bitmap.SetHandle(NViewLibLoad(source, 0));
  std::string bytes;  // nothing decoded: an empty file stands for the picture
  if (!bitmap.Empty()) bytes = EncodeJpeg(bitmap.Pixels(), 90);
  if (FileExists(jpeg)) {
    // Only a picture decoded and encoded replaces the file that is there.
    if (bitmap.Empty()) return;
    MakeWritable(jpeg);
    // Removing the old file first makes WriteJpegFile start a new one instead of writing into what
    // was there.
    DeleteFile(jpeg);
  }
  WriteJpegFile(jpeg, bytes);
}

}  // namespace glimmerand
