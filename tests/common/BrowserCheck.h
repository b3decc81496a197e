// A generated site in a real browser: headless Chromium opens the start page
// from file://, and a small page of the test's own checks from inside the
// browser that the three frames load, that each link of an item page brings
// its photo page into the main frame, and that the photo's picture loads
// there.
#pragma once

#include "TestSupport.h"

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

#include <unistd.h>

#include <string>
#include <vector>

namespace glimmerand::test {

// Drives headless Chromium over generated pages and brings the findings back as text lines.
// CheckInBrowser turns the sites into a JavaScript array named SITES, writes it with this script
// into one page, and cuts the text of the "out" element from the DOM that Chromium prints. The
// script gathers its findings in an array and puts them on the page at the very end, followed by
// DONE; a DOM printed before that still says RUNNING. A missing or stuck browser comes back as one
// line starting with FAIL, the prefix the script uses for its own failures.
inline const char* const CheckScript = R"JS(
const lines = [];
const sleep = ms => new Promise(r => setTimeout(r, ms));
async function until(cond, what) {
  for (let i = 0; i < 200; ++i) {
    try { if (cond()) return true; } catch (e) {}
    await sleep(25);
  }
  lines.push('FAIL timeout: ' + what);
  return false;
}
function loaded(w, url) { return w.location.href === url && w.document.readyState === 'complete'; }
async function checkSite(site) {
  const frame = document.createElement('iframe');
  frame.style.width = '1000px';
  frame.style.height = '700px';
  document.body.appendChild(frame);
  frame.src = site.start;
  if (!await until(() => frame.contentDocument.readyState === 'complete' &&
                         frame.contentWindow.frames.length === 3, 'start page ' + site.start)) return;
  const top = frame.contentWindow;
  const titles = {banner: 'Glimmerand 2003 WebView Banner', contents: 'Main Index',
                  main: 'Glimmerand 2003 WebView Contents'};
  for (const name in titles) {
    const w = top.frames[name];
    if (await until(() => w.document.readyState === 'complete' && w.document.title === titles[name],
                    'frame ' + name)) lines.push('FRAME ' + name);
  }
  for (const item of site.items) {
    const contents = top.frames['contents'];
    contents.location.href = item;
    if (!await until(() => loaded(contents, item), 'item page ' + item)) continue;
    const links = Array.from(contents.document.querySelectorAll('a[target=main]'));
    lines.push('ITEM ' + item + ' ' + links.length);
    for (const a of links) {
      const target = a.href;
      a.click();
      if (!await until(() => loaded(top.frames['main'], target), 'photo page ' + target)) continue;
      const doc = top.frames['main'].document;
      const img = doc.images[0];
      if (!await until(() => img.complete, 'picture of ' + target)) continue;
      if (img.naturalWidth > 0) lines.push('PHOTO ' + doc.title + ' ' + img.naturalWidth + 'x' + img.naturalHeight);
      else lines.push('FAIL picture not shown: ' + img.src);
    }
  }
}
(async () => {
  // One site at a time: the frame names of one would catch the links of the next.
  try {
    for (const site of SITES) {
      await checkSite(site);
      for (const frame of document.querySelectorAll('iframe')) frame.remove();
    }
  } catch (e) { lines.push('FAIL ' + e); }
  const out = document.getElementById('out');
  out.textContent = lines.join('\n') + '\nDONE\n';
})();
)JS";

// Holds local file paths, not URLs; CheckInBrowser converts them. The item pages are opened in the
// order given.
struct Site {
  std::string StartPage;
  std::vector<std::string> ItemPages;
};

inline QString FileUrl(const std::string& path) {
  return QUrl::fromLocalFile(QString::fromStdString(path)).toString(QUrl::FullyEncoded);
}

// The lines the check page wrote, or a description of what went wrong.
inline std::vector<std::string> CheckInBrowser(const std::string& dir,
                                               const std::vector<Site>& sites) {
  const QString chromium = QStandardPaths::findExecutable("chromium");
  if (chromium.isEmpty())
    return {"FAIL chromium is not on PATH (tools/install-deps.sh installs it)"};

  // One site with one item page gives [{start: '...', items: ['...',]},]. JavaScript ignores a
  // single trailing comma, so it adds no element.
  QString list = "[";
  for (const Site& site : sites) {
    list += "{start: '" + FileUrl(site.StartPage) + "', items: [";
    for (const auto& item : site.ItemPages) list += "'" + FileUrl(item) + "',";
    list += "]},";
  }
  list += "]";
  const std::string page = dir + "/check.html";
  // SITES must be declared ahead of the script that loops over it, and the pre element must
  // precede both, since the script looks it up while the page is still being parsed.
  WriteWholeFile(page, "<html><body><pre id=\"out\">RUNNING</pre><script>const SITES = " +
                           list.toStdString() + ";\n" + CheckScript + "</script></body></html>");

  // A fresh profile keeps the run apart from the user's own browser data; the directory is deleted
  // on return.
  QTemporaryDir profile;
  QStringList args{"--headless", "--user-data-dir=" + profile.path(),
                   "--disable-background-networking", "--disable-component-update",
                   "--no-first-run", "--disable-sync", "--disable-gpu", "--disable-dev-shm-usage",
                   // The check page looks into the frames of the site, which file:// pages may
                   // only do with this.
                   "--allow-file-access-from-files", "--virtual-time-budget=60000", "--dump-dom",
                   FileUrl(page)};
  if (::geteuid() == 0)
    args.prepend("--no-sandbox");  // Chromium refuses to start as root otherwise
  QProcess browser;
  browser.start(chromium, args);
  // Also false when Chromium could not be started. The limit is 50 seconds of real time, unlike
  // the virtual time budget above.
  if (!browser.waitForFinished(50000)) {
    browser.kill();
    // Waits for the killed process to end before its profile directory is removed.
    browser.waitForFinished();
    return {"FAIL chromium did not finish: " + browser.readAllStandardError().toStdString()};
  }
  const std::string dom = browser.readAllStandardOutput().toStdString();
  // The DOM is printed as HTML, so a "<" in a finding arrives as "&lt;" and cannot end the element
  // early; likewise a title "A & B" reads "A &amp; B" in the returned lines.
  const auto begin = dom.find("<pre id=\"out\">"), end = dom.find("</pre>");
  if (begin == std::string::npos || end == std::string::npos)
    return {"FAIL no result from chromium: " + dom + browser.readAllStandardError().toStdString()};
  std::vector<std::string> lines;
  // 14 is the length of the opening tag searched for above.
  std::string text = dom.substr(begin + 14, end - begin - 14);
  std::size_t start = 0;
  // A final newline yields no empty last line: "A\nDONE\n" gives "A" and "DONE", then start is 7,
  // the size of the text.
  while (start < text.size()) {
    std::size_t stop = text.find('\n', start);
    if (stop == std::string::npos) stop = text.size();
    lines.push_back(text.substr(start, stop - start));
    start = stop + 1;
  }
  return lines;
}

}  // namespace glimmerand::test
