// The web album: a framed static site that presents the photos of one or more
// album files, grouped by album, object, event, year and description, with
// one page per photo.
//
// Files of the site (IndexDir is StartPageDirectory + "GL2003_IndexPages/"):
//   StartPageDirectory  StartPageName (the frameset), gl2003_banner.htm, gl2003_main.htm
//   IndexDir            GL2003_MainIndex.htm, GL2003_Albums.htm ... GL2003_Descriptions.htm,
//                       one GL2003_<item>_PhotoBanner.htm per item
//   beside each picture (or in HTMLDirectory)  GL2003_<picture file name>.htm
// Pictures that are not ".gif", ".jpg" or ".jpeg" may be converted into a
// JPEG file beside them.
//
// One generator serves one run: Create, SetOptions, Generate, destroy.  The
// progress bar and the five text fields are lent by the caller, who keeps
// them alive while the generator exists and starts no second run meanwhile.
// Everything runs on the GUI thread.  Pending messages are processed at the
// first photo entry of the run's item pages, then at an entry once
// MessageInterval milliseconds have passed since the last time, and once
// more after the last entry of the index pages when entries came since then.  The text fields and
// the progress bar show the latest values at most every ProgressInterval
// milliseconds, and at the end of the run (also one ended by an error) they
// hold the last values set and the position of every step taken.
//
// A photo page is listed by every item of its photo, and each listing would
// write it again; the last listing decides its text.  So the pages wait, their
// last arguments kept (a few hundred bytes a page), and each is written once
// after the index pages, in the order first met; the first that cannot be
// written ends the run with its error.  A page whose path is also an index
// page's is written in its turn, as before.
#pragma once

#include "ZEKGlobalObjects.h"

#include <QElapsedTimer>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class QLineEdit;

namespace glimmerand {

class TAlbum;
class TProgressBar;
class TTextFileWriter;

// The five groups, by number 0 to 4.  A plural adds "s".
inline constexpr const char* IndexGroupNames[5] = {"Album", "Object", "Event", "Year",
                                                   "Description"};
inline constexpr int IndexGroupCount = 5;
// Pictures that browsers show as they are.
inline constexpr const char* WebPictureExtensions[3] = {".gif", ".jpg", ".jpeg"};

// True when the extension of path, upper-cased (a to z only), is .GIF, .JPG or .JPEG.
bool IsWebPicture(const std::string& path);
// The path with its extension replaced by ".jpg", or with ".jpg" appended.
std::string JpegPathOf(const std::string& path);
// "GL2003_" + itemName + "_PhotoBanner.htm", every character other than '.',
// 0-9, A-Z and a-z replaced by '_'.
std::string ItemFileName(const std::string& itemName);
// The name an item shows: for the Album group the album file's name without
// directory and extension, the item itself otherwise.
std::string ItemNameOf(std::uint8_t group, const std::string& item);

// Milliseconds between two showings of the progress texts: often enough for
// the eye, seldom enough that showing them costs little.
inline constexpr int ProgressInterval = 50;
// Milliseconds between two processings of the pending messages during a run:
// far below what a person notices of a repaint or an answer to a key, while
// a photo entry takes a few microseconds.
inline constexpr int MessageInterval = 5;

class THTMLGenerator {
public:
  THTMLGenerator();
  // Frees the album list, the loaded albums and the record of pictures met.
  virtual ~THTMLGenerator();
  THTMLGenerator(const THTMLGenerator&) = delete;
  THTMLGenerator& operator=(const THTMLGenerator&) = delete;

  // Only stores: the album paths are copied, the controls are lent.
  virtual void SetOptions(const std::vector<std::string>& albums, bool inAlbumDirectory,
                          bool inDifferentDirectory, const std::string& htmlDirectory,
                          const std::string& startPageDirectory, const std::string& startPageName,
                          bool onlyWebPictures, bool convertPictures, TProgressBar* progressBar,
                          QLineEdit* indexGroupEdit, QLineEdit* indexItemEdit, QLineEdit* toDoEdit,
                          QLineEdit* currentPhotoEdit, QLineEdit* convertingEdit,
                          bool overwriteJPG);

  // Loads the albums, relocates missing photos by the album's drive letter,
  // writes the site and returns the paths of the photos that were not found,
  // followed by the photos that were found but could not be published (a
  // photo whose page name is too long for the file system), each as its path
  // and the reason in brackets.
  // An error while loading or writing ends the run and reaches the caller;
  // the pages written so far remain.
  std::vector<std::string> Generate();

  // The items of a group (0 to 4), in the order met, de-duplicated without
  // regard to case (names, years, descriptions) or not at all (albums).
  virtual std::vector<std::string> GetGroupItems(std::uint8_t group);
  // The paths of the photos under an item, album by album in load order and
  // each album's photos in list order, matched exactly.
  virtual std::vector<std::string> GetItemPhotos(std::uint8_t group, const std::string& item);

  // The options as stored.
  const std::vector<std::string>& GetAlbums() const { return Albums; }
  bool GetInAlbumDirectory() const { return InAlbumDirectory; }
  bool GetInDifferentDirectory() const { return InDifferentDirectory; }
  bool GetConvertPictures() const { return ConvertPictures; }
  bool GetOnlyWebPictures() const { return OnlyWebPictures; }
  bool GetOverwriteJPG() const { return OverwriteJPG; }
  const std::string& GetHTMLDirectory() const { return HTMLDirectory; }
  const std::string& GetStartPageDirectory() const { return StartPageDirectory; }
  const std::string& GetStartPageName() const { return StartPageName; }
  // The albums of the last run, in the order of the album list.
  const TAutoDeleteList& GetLoadedAlbums() const { return *LoadedAlbums; }
  TAlbum* LoadedAlbum(int index) const;
  // Every non-web picture that the conversion met during this generator's life.
  const std::vector<std::string>& GetConvertedFiles() const { return ConvertedFiles; }

protected:
  virtual void WriteStartPages(const std::string& mainIndexPath);
  virtual void WriteMainPage(std::string& name);
  virtual void WriteBannerPage(std::string& name);
  virtual void WriteStartPage(const std::string& bannerSrc, const std::string& contentsSrc,
                              const std::string& mainSrc);
  virtual void WriteMainIndex(std::string& mainIndexPath);
  virtual void WriteGroupPage(const std::string& mainIndexPath, std::uint8_t group,
                              const std::string& groupPagePath, std::vector<std::string>& items);
  virtual void WriteItemBanner(const std::string& mainIndexName, const std::string& groupPagePath,
                               const std::string& bannerPath, const std::string& itemName,
                               std::uint8_t group, std::vector<std::string>& photos);
  virtual void WritePhotoPage(const std::string& imagePath, const std::string& pagePath,
                              const std::string& infoPath);
  virtual void WritePhotoInfo(TTextFileWriter& f, const std::string& photoPath);
  // The milliseconds between two showings of the progress texts
  // (ProgressInterval unless set); 0 shows every change.
  void SetProgressInterval(int milliseconds) { ShowInterval = milliseconds; }
  // The milliseconds between two processings of the pending messages
  // (MessageInterval unless set); 0 processes them at every entry.
  void SetMessageInterval(int milliseconds) { ProcessInterval = milliseconds; }

private:
  // Lookups over the loaded albums that stand in for the linear scans of the
  // item lists and the photo pages; built on first use after the albums were
  // loaded and relocated.
  struct TIndex;
  const TIndex& Index();

  // Whether an entry is included, which picture its pages show, and for an
  // entry included the path of its photo page and whether the file system
  // can hold a file of that name.
  struct TPictureChoice {
    bool Included = true;
    std::string Picture;
    std::string PagePath;
    bool PageNameFits = true;
  };
  TPictureChoice Choice(bool included, const std::string& picture) const;
  bool NameFits(const std::string& path) const;
  TPictureChoice PictureStep(const std::string& photo);
  void ConvertToJpeg(const std::string& source, const std::string& jpeg);
  bool ConvertedFilesHold(const std::string& path) const;
  // Adds a photo that could not be published, once per run, to the list that
  // Generate returns: its path and the reason in brackets.
  void Report(const std::string& photo, const std::string& reason);

  std::string IndexDirectory() const;
  // Sets the text a field is to show, and shows the texts when it is time.
  void SetEditText(QLineEdit* edit, const std::string& text);
  // Shows the texts set and the steps taken since the last time, when
  // ProgressInterval has passed since then or when now is true.
  void ShowProgress(bool now);
  // A step of the progress bar, shown with the texts.
  void StepProgress();
  // Shows the steps that wait, before the bar is set otherwise.
  void ApplyProgressSteps();
  // At a photo entry: processes the pending messages at the first entry of
  // the run and then when ProcessInterval has passed since the last time.
  void ProcessMessagesWhenDue();
  // Sorts the photo paths of an item as AnsiSortText does, by the order of
  // all the photo paths of the run, sorted once.
  void SortPhotos(std::vector<std::string>& photos);

  // Photo pages that wait to be written, by the path of the file.
  void QueuePhotoPage(const std::string& imagePath, const std::string& pagePath,
                      const std::string& infoPath);
  void WritePendingPages();
  // An index page is about to be written at path / has been written: a photo
  // page waiting at the same path is written first, and one that comes while
  // the index page is open is written at once.
  void OpenIndexPage(const std::string& path);
  void CloseIndexPage();
  // The directory resolved (links, "." and "..") and the file name: two keys
  // are equal when the paths name one file.
  std::string PageKey(const std::string& path);

  std::vector<std::string> Albums;
  bool InAlbumDirectory = false;
  bool ConvertPictures = false;
  bool InDifferentDirectory = false;
  std::string HTMLDirectory;
  std::string StartPageDirectory;
  std::string StartPageName;
  bool OnlyWebPictures = false;
  TProgressBar* ProgressBar = nullptr;
  QLineEdit* IndexGroupEdit = nullptr;
  QLineEdit* IndexItemEdit = nullptr;
  QLineEdit* ToDoEdit = nullptr;
  QLineEdit* CurrentPhotoEdit = nullptr;
  QLineEdit* ConvertingEdit = nullptr;
  bool OverwriteJPG = false;
  std::unique_ptr<TAutoDeleteList> LoadedAlbums;
  std::vector<std::string> ConvertedFiles;
  // The entries of ConvertedFiles; paths that differ in letter case name two files here.
  std::unordered_set<std::string> ConvertedKeys;
  std::vector<std::string> Reports;                // of this run, in the order met
  std::unordered_set<std::string> ReportedPhotos;  // the photos of Reports

  std::unique_ptr<TIndex> LookupIndex;

  struct TPendingPage {
    std::string ImagePath, PagePath, InfoPath;
    bool Written = false;
  };
  std::vector<TPendingPage> PendingPages;                     // in the order first met
  std::unordered_map<std::string, std::size_t> PendingOfKey;  // PageKey to PendingPages
  std::unordered_map<std::string, std::string> ResolvedDirectories;
  mutable std::unordered_map<std::string, long> NameLimits;  // by native directory
  std::vector<std::string> OpenIndexPages;  // the keys of the index pages being written

  struct TShownText {
    QLineEdit* Edit;
    std::string Text;
    bool Shown;
    std::uint64_t SetAt;  // the fields show their texts in the order they were set
  };
  std::vector<TShownText> ShownTexts;  // one per field, in the order first set
  std::int64_t ToDoCount = 0;          // what the to-do field is to show
  std::uint64_t SetCount = 0;
  int ShowInterval = ProgressInterval;
  QElapsedTimer SinceShown;
  int PendingSteps = 0;  // of the progress bar, not shown yet
  int ProcessInterval = MessageInterval;
  QElapsedTimer SinceProcessed;  // invalid until the first entry of a run
  bool EntriesSinceProcessed = false;
};

}  // namespace glimmerand
