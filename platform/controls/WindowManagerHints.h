// What the program asks of the window manager beyond the toolkit's window
// flags: a window without border icons, and the windows that stay on top
// stepping down while a message box or a modal window is shown.
#pragma once

#include <QPointer>
#include <QWidget>

#include <vector>

namespace glimmerand {

// A window with a title and a dialog border but no border icons: no system
// menu, no minimise, maximise or close button, and no resizing, where the
// window manager honours such hints.  A window manager that shows a minimise
// button all the same cannot minimise it: the window comes back at once.
// Call once, on the hidden window.
void SetNoBorderIcons(QWidget* window);
bool HasNoBorderIcons(const QWidget* window);

// While one lives, every shown window of the program that stays on top is
// lowered to the windows' normal layer, so that the message box or modal
// window shown meanwhile comes above it and can be answered; its end raises
// them again.  The modal window itself (except) and the windows that belong
// to it keep their place.  Nested ones lower nothing more.
class TStayOnTopLowered {
public:
  explicit TStayOnTopLowered(const QWidget* except = nullptr);
  ~TStayOnTopLowered();
  TStayOnTopLowered(const TStayOnTopLowered&) = delete;
  TStayOnTopLowered& operator=(const TStayOnTopLowered&) = delete;

private:
  std::vector<QPointer<QWidget>> Lowered;
};

// Whether window is owner or one of the windows it holds (its pop-up lists,
// menus, and windows made with it as their parent).
bool BelongsTo(const QWidget* window, const QWidget* owner);

}  // namespace glimmerand
