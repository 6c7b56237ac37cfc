// Frondel's About window Form2: who made the tool, its name, the player note, the home page.
#pragma once

#include <QWidget>

namespace corvelle::frondel {

// A small dialog window over the main window that does not block it; closed with its close box
// (it has no buttons), and deleted when closed.
class Form2 : public QWidget {
  Q_OBJECT

 public:
  explicit Form2(QWidget* owner);
};

}  // namespace corvelle::frondel
