#include "WindowManagerHints.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdint>
#include <cstring>

namespace glimmerand {

namespace {

const char* const NoBorderIconsProperty = "glimmerandNoBorderIcons";

// The hints of the window manager's Motif convention, which most window
// managers read: what the user may do with a window, and what its frame shows.
constexpr std::uint32_t MotifFunctionsGiven = 1, MotifDecorationsGiven = 2;
constexpr std::uint32_t MotifFunctionMove = 4;
constexpr std::uint32_t MotifDecorationBorder = 2, MotifDecorationTitle = 8;

xcb_connection_t* XConnection() {
  auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
  if (!application || QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
  auto* x11 = application->nativeInterface<QNativeInterface::QX11Application>();
  return x11 ? x11->connection() : nullptr;
}

// The toolkit writes these hints from the window flags whenever it creates a
// window or its flags change, and it has no flags for a window that may only
// be moved: they are written again after it.
void PublishNoBorderIcons(QWidget* window) {
  xcb_connection_t* connection = XConnection();
  if (!connection || !window->windowHandle()) return;
  static const char name[] = "_MOTIF_WM_HINTS";
  xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
      connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr);
  if (!atom) return;
  const std::uint32_t hints[5] = {MotifFunctionsGiven | MotifDecorationsGiven, MotifFunctionMove,
                                  MotifDecorationBorder | MotifDecorationTitle, 0, 0};
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE,
                      static_cast<xcb_window_t>(window->windowHandle()->winId()), atom->atom,
                      atom->atom, 32, 5, hints);
  std::free(atom);
  xcb_flush(connection);
}

// Publishes the hints before each mapping of the window, and brings it back
// when a window manager that ignores them minimises it.
class TNoBorderIconsWatcher : public QObject {
public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* window = qobject_cast<QWidget*>(watched);
    if (!window) return false;
    if (event->type() == QEvent::Show) {
      PublishNoBorderIcons(window);
    } else if (event->type() == QEvent::WindowStateChange && window->isMinimized()) {
      QTimer::singleShot(0, window, [window] {
        if (window->isMinimized() && !window->isHidden()) window->showNormal();
      });
    }
    return false;
  }
};

TNoBorderIconsWatcher& NoBorderIconsWatcher() {
  static auto* watcher = new TNoBorderIconsWatcher;  // lives as long as the process
  return *watcher;
}

void ApplyFlags(QWidget* window, Qt::WindowFlags flags) {
  window->windowHandle()->setFlags(flags);
  if (HasNoBorderIcons(window)) PublishNoBorderIcons(window);
}

}  // namespace

void SetNoBorderIcons(QWidget* window) {
  window->setProperty(NoBorderIconsProperty, true);
  window->installEventFilter(&NoBorderIconsWatcher());
  if (window->isVisible()) PublishNoBorderIcons(window);
}

bool HasNoBorderIcons(const QWidget* window) {
  return window->property(NoBorderIconsProperty).toBool();
}

bool BelongsTo(const QWidget* window, const QWidget* owner) {
  if (!owner) return false;
  for (const QWidget* w = window; w; w = w->parentWidget())
    if (w == owner) return true;
  return false;
}

TStayOnTopLowered::TStayOnTopLowered(const QWidget* except) {
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (!window->isVisible() || BelongsTo(window, except)) continue;
    const Qt::WindowType type = window->windowType();
    if (type == Qt::Popup || type == Qt::ToolTip) continue;
    // The window system's flags tell what is on top now; a window lowered
    // by an outer box is left to it.
    QWindow* handle = window->windowHandle();
    if (!handle || !(handle->flags() & Qt::WindowStaysOnTopHint)) continue;
    ApplyFlags(window, handle->flags() & ~Qt::WindowStaysOnTopHint);
    Lowered.emplace_back(window);
  }
}

TStayOnTopLowered::~TStayOnTopLowered() {
  for (const QPointer<QWidget>& window : Lowered) {
    // Gone, or no longer meant to stay on top, meanwhile.
    if (!window || !window->windowHandle() || !(window->windowFlags() & Qt::WindowStaysOnTopHint))
      continue;
    ApplyFlags(window, window->windowHandle()->flags() | Qt::WindowStaysOnTopHint);
    if (window->isVisible()) window->raise();
  }
}

}  // namespace glimmerand
