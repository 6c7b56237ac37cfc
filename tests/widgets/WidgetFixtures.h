// Fixtures of the widget tests: folders and files in a temporary folder, a fake mount table.
#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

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
  // A file its owner, group and others may run.
  QString makeExecutable(const QString& relative) const {
    const QString file = makeFile(relative);
    EXPECT_TRUE(QFile::setPermissions(file, QFile::permissions(file) | QFile::ExeOwner |
                                                QFile::ExeGroup | QFile::ExeOther));
    return file;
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

// A volume whose root cannot be listed while the folders on it can: the root keeps only the
// right of passage (mode 0311), as a mount point can. File modes do not bind root, so under root
// the process takes on the ids of "nobody" for as long as this lives, with the fixture's folders
// opened to others meanwhile. active() is false where neither works; the test then skips.
class ClosedRoot {
 public:
  ClosedRoot(const FixtureFolder& fixture, const QString& volumeRoot) : volume_(volumeRoot) {
    namespace fs = std::filesystem;
    std::error_code ignored;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(
             fixture.path().toStdString(), ignored))
      fs::permissions(entry.path(), fs::perms::others_read | fs::perms::others_exec,
                      fs::perm_options::add, ignored);
    fs::permissions(fixture.path().toStdString(), fs::perms(0755), ignored);
    fs::permissions(volumeRoot.toStdString(), fs::perms(0311), ignored);
    if (geteuid() == 0) {
      constexpr uid_t kNobody = 65534;
      becameNobody_ = setegid(kNobody) == 0 && seteuid(kNobody) == 0;
    }
    std::error_code listing;
    fs::directory_iterator(volumeRoot.toStdString(), listing);
    active_ = geteuid() != 0 && listing;
  }
  ~ClosedRoot() {
    if (becameNobody_) {
      (void)seteuid(0);
      (void)setegid(0);
    }
    std::error_code ignored;
    std::filesystem::permissions(volume_.toStdString(), std::filesystem::perms(0755), ignored);
  }
  ClosedRoot(const ClosedRoot&) = delete;
  ClosedRoot& operator=(const ClosedRoot&) = delete;

  bool active() const { return active_; }

 private:
  QString volume_;
  bool becameNobody_ = false;
  bool active_ = false;
};

}  // namespace corvelle::fixtures
