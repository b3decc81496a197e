// The picture control of one thumbnail.
#pragma once

#include <QWidget>

namespace glimmerand {

class TThumbNailImage : public QWidget {
  Q_OBJECT
public:
  TThumbNailImage() = default;
};

}  // namespace glimmerand
