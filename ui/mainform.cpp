#include "mainform.h"

#include "AlbumUnit.h"
#include "IniFiles.h"
#include "MergeObjectUnit.h"
#include "SearchEngineUnit.h"
#include "SlideShowSettingsUnit.h"

// Until the windows and the vocabulary controller exist.
#if __has_include("PhotoWindowUnit.h")
#include "PhotoWindowUnit.h"
#else
namespace glimmerand { class Tfm_PhotoWindow {}; }
#endif
#if __has_include("ThumbNailWindowUnit.h")
#include "ThumbNailWindowUnit.h"
#else
namespace glimmerand { class Tfm_ThumbNailWindow {}; }
#endif
#if __has_include("SlideShowWindowUnit.h")
#include "SlideShowWindowUnit.h"
#else
namespace glimmerand { class Tfm_SlideShowWindow {}; }
#endif
#if __has_include("StringListProxyUnit.h")
#include "StringListProxyUnit.h"
#else
namespace glimmerand { class TStringListProxy {}; }
#endif

namespace glimmerand {

Tfm_MainForm::Tfm_MainForm(QWidget* owner) : Tfm_MainForm(owner, {}) {}
Tfm_MainForm::Tfm_MainForm(QWidget* owner, std::vector<std::string> arguments) : TGlobForm(owner) {
  Construct(std::move(arguments));
}
Tfm_MainForm::~Tfm_MainForm() = default;
void Tfm_MainForm::Construct(std::vector<std::string>) {}

void Tfm_MainForm::EditPhotoInformation(const std::string&) {}
void Tfm_MainForm::ClearPhotoInfo() {}
void Tfm_MainForm::ClearObjectsTab() {}
void Tfm_MainForm::ClearEventsTab() {}
void Tfm_MainForm::ClearSearchTab() {}
void Tfm_MainForm::EmptyReset() {}
void Tfm_MainForm::ShowPhoto(const std::string&, bool) {}
void Tfm_MainForm::StorePhotoObjects(TPhoto&) {}
void Tfm_MainForm::ShowPhotoObjects(TPhoto&) {}
void Tfm_MainForm::UncheckAllObjects() {}
bool Tfm_MainForm::AddPhotoToAlbum(const std::string&, int) { return false; }
void Tfm_MainForm::UpdatePhotoInfoEditing() {}
void Tfm_MainForm::FillWithPhotoNames(TListBox*) {}
void Tfm_MainForm::AutoReplacePhotoInfo() {}
void Tfm_MainForm::ReplacePhotoInfo(bool) {}
void Tfm_MainForm::ShowThumbnailSize() {}
void Tfm_MainForm::UpdateThumbnailControls() {}
void Tfm_MainForm::RecreateThumbnailWindow() {}
void Tfm_MainForm::UpdateAllThumbnails() {}
void Tfm_MainForm::SaveThumbnails() {}
void Tfm_MainForm::LoadThumbnails() {}
void Tfm_MainForm::LoadSlideShowSettings() {}
void Tfm_MainForm::UpdateSlideShowControls() {}
void Tfm_MainForm::StoreSlideShowSettings() {}
void Tfm_MainForm::SaveSlideShowSettings() {}
void Tfm_MainForm::FillSearchList(TListBox*, TEntityList&) {}
void Tfm_MainForm::StoreSearchSelection(TListBox*, TEntityList&) {}
void Tfm_MainForm::GetSelectedItems(TListBox*, std::vector<std::string>&) {}
void Tfm_MainForm::AddHTMLAlbum() {}
void Tfm_MainForm::AddAllHTMLAlbums() {}
void Tfm_MainForm::RefreshAlbumLists() {}
char Tfm_MainForm::GetAlbumDrive() { return ' '; }
bool Tfm_MainForm::GetShowIntroWindow() { return true; }
void Tfm_MainForm::ClearShowIntroWindow() {}
void Tfm_MainForm::OpenAlbum(const std::string&) {}
void Tfm_MainForm::CreateListProxies() {}
void Tfm_MainForm::UpdateAlbumControls() {}
bool Tfm_MainForm::CloseCurrentAlbum() { return true; }
bool Tfm_MainForm::SaveCurrentAlbum() { return true; }
void Tfm_MainForm::LoadRecentAlbums() {}
void Tfm_MainForm::AddRecentAlbum(const std::string&) {}
void Tfm_MainForm::SaveRecentAlbums() {}
void Tfm_MainForm::AddImportAlbum() {}
void Tfm_MainForm::ImportAlbum(TAlbum*) {}
void Tfm_MainForm::FillPhotosInAlbum() {}
std::unique_ptr<std::vector<std::string>> Tfm_MainForm::GetCheckedItems(TCheckListBox*) {
  return nullptr;
}
void Tfm_MainForm::SetCheckedItems(TCheckListBox*, const std::vector<std::string>*) {}
void Tfm_MainForm::FormCreate() {}
void Tfm_MainForm::FormActivate() {}
void Tfm_MainForm::FormClose(TCloseAction&) {}
void Tfm_MainForm::FormResize() {}
void Tfm_MainForm::pc_AlbumChange() {}

bool IsAlbumArgument(const std::string&) { return false; }

}  // namespace glimmerand
