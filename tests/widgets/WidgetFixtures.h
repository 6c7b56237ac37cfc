// Fixtures of the widget tests: folders and files in a temporary folder, a fake mount table.
#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <string>

#include "widgets/Drives.h"

namespace corvelle::fixtures {

// A temporary folder with helpers to fill it.
class FixtureFolder {
 public:
  FixtureFolder() { EXPECT_TRUE(dir_.isValid()); }

  QString path(const QString& relative = {}) const {
    return relative.isEmpty() ? QDir::cleanPath(dir_.path())
                              : QDir::cleanPath(dir_.path() + u'/' + relative);
  }
  QString makeFolder(const QString& relative) const {
    EXPECT_TRUE(QDir().mkpath(path(relative)));
    return path(relative);
  }
  QString makeFile(const QString& relative) const {
    QFile file(path(relative));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    return path(relative);
  }

 private:
  QTemporaryDir dir_;
};

// Drives::instance() reads the given mount points (as ext4 volumes, beside "/") for the
// lifetime of the object; the system's table and a fresh memory come back afterwards.
class FixtureMounts {
 public:
  explicit FixtureMounts(const QStringList& mountPoints) {
    std::string text = "/dev/vda / ext4 rw 0 0\n";
    for (const QString& mountPoint : mountPoints)
      text += "/dev/sdz1 " +
              QString(mountPoint).replace(u' ', QStringLiteral("\\040")).toStdString() +
              " ext4 rw 0 0\n";
    Drives::instance().setMountsSource([text] { return text; });
  }
  ~FixtureMounts() { Drives::instance().setMountsSource({}); }
  FixtureMounts(const FixtureMounts&) = delete;
  FixtureMounts& operator=(const FixtureMounts&) = delete;
};

}  // namespace corvelle::fixtures
