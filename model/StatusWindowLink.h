// What a thumbnail batch needs of the window that shows its progress: the
// message line, the progress bar, the count still to go, the cancel flag and
// the window's visibility.  The status window implements it; the batch is
// given one, or none.
#pragma once

#include <string>

namespace glimmerand {

class TStatusWindowLink {
public:
  virtual ~TStatusWindowLink() = default;

  // The progress bar (Step 1; Position starts at 0).
  virtual void SetProgressMin(int value) = 0;
  virtual void SetProgressMax(int value) = 0;
  virtual int ProgressMin() const = 0;
  virtual int ProgressMax() const = 0;
  virtual int ProgressPosition() const = 0;
  virtual void StepProgress() = 0;  // one step forward

  // The message about the photo in hand (LabelMessage).
  virtual void SetMessageCaption(const std::string& text) = 0;
  // The number still to go, as decimal text (LabelNumberToGo).
  virtual void SetNumberToGoCaption(const std::string& text) = 0;

  // True once Cancel was clicked or the window hidden since it was last shown.
  virtual bool IsCancelled() = 0;

  virtual void Show() = 0;  // showing clears the cancel flag
  virtual void Hide() = 0;  // hiding sets it
  virtual bool IsShown() const = 0;
};

}  // namespace glimmerand
