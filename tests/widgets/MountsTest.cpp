// The mount table: which mounts are drives, the decoding of names, the drive of a path.
#include "platform/Mounts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace corvelle {
namespace {

using Drives = std::vector<std::string>;

// Checks the drive rules mostly on hand-written mount tables and drive lists, so the expected
// results do not hang on the machine's own mounts. BrowsableDrives is given raw table text,
// ParseMounts is checked on its decoded fields, and DriveOf gets a ready list of drives. The last
// two tests turn to the real system, for opening folders and for reading its table.
TEST(Mounts, BrowsableDrivesKeepRootAndRealVolumesOnly) {
  const std::filesystem::path boundFile =
      std::filesystem::temp_directory_path() / "corvelle-mounts-bound-file";
  std::ofstream(boundFile) << "x";
  // The doubled backslash leaves \040 in the text, the table's way to write a space. /home is
  // there twice but expected once, /mnt/nfs/ loses its last slash, and /run/lock is left out
  // although it is ext4.
  const std::string text =
      "sysfs /sys sysfs rw,nosuid 0 0\n"
      "proc /proc proc rw 0 0\n"
      "udev /dev devtmpfs rw 0 0\n"
      "/dev/nvme0n1p2 / ext4 rw,relatime 0 0\n"
      "/dev/nvme0n1p1 /boot/efi vfat rw 0 0\n"
      "tmpfs /run tmpfs rw 0 0\n"
      "tmpfs /tmp tmpfs rw 0 0\n"
      "/dev/sdb1 /media/u/My\\040Stick vfat rw 0 0\n"
      "/dev/sdc1 /run/media/u/DISK exfat rw 0 0\n"
      "gvfsd-fuse /run/user/1000/gvfs fuse.gvfsd-fuse rw 0 0\n"
      "/dev/sda3 /run/lock ext4 rw 0 0\n"
      "/dev/loop3 /snap/core/123 squashfs ro 0 0\n"
      "/dev/sda3 /home ext4 rw 0 0\n"
      "/dev/sda3 /home ext4 rw 0 0\n"
      "server:/export /mnt/nfs/ nfs4 rw 0 0\n"
      "cgroup2 /sys/fs/cgroup cgroup2 rw 0 0\n"
      "overlay /var/lib/docker/overlay2/x/merged overlay rw 0 0\n"
      "/dev/sda1 " + boundFile.string() + " ext4 rw 0 0\n"
      "broken-line-without-fields\n"
      "\n";
  // The result is in path order, not table order: /boot/efi comes before /home, and /media before
  // /mnt.
  EXPECT_EQ(BrowsableDrives(text), (Drives{"/", "/boot/efi", "/home", "/media/u/My Stick",
                                           "/mnt/nfs", "/run/media/u/DISK"}));
  std::filesystem::remove(boundFile);
}

TEST(Mounts, RootIsADriveEvenWhenTheTableLacksIt) {
  EXPECT_EQ(BrowsableDrives(""), Drives{"/"});
  EXPECT_EQ(BrowsableDrives("overlay / overlay rw 0 0\n"), Drives{"/"});
}

TEST(Mounts, ParseDecodesOctalEscapesInEveryField) {
  // \134 is a backslash, \011 a tab and \040 a space. \09 stays as it is, since 9 is not an octal
  // digit.
  const auto entries = ParseMounts("/dev/a\\134b /mnt/tab\\011x\\040y ext4 rw 0 0\n"
                                   "/dev/b /mnt/not\\09escape vfat rw 0 0\n");
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].device, "/dev/a\\b");
  EXPECT_EQ(entries[0].mountPoint, "/mnt/tab\tx y");
  EXPECT_EQ(entries[0].fsType, "ext4");
  EXPECT_EQ(entries[1].mountPoint, "/mnt/not\\09escape");
}

TEST(Mounts, DriveOfIsTheLongestDriveHoldingThePath) {
  // /home/u/usb/a/b lies on three of these drives and the longest wins. /homework/x only shares
  // letters with /home, so a match has to end at a slash or at the end of the path.
  const Drives drives{"/", "/home", "/home/u/usb", "/media/My Stick"};
  const struct {
    const char* path;
    const char* drive;
  } cases[] = {
      {"/home/u/music", "/home"},       {"/home", "/home"},
      {"/home/", "/home"},              {"/homework/x", "/"},
      {"/home/u/usb/a/b", "/home/u/usb"}, {"/home/u/usbx", "/home"},
      {"/media/My Stick/a", "/media/My Stick"}, {"/", "/"},
      {"relative/path", "/"},           {"", "/"},
  };
  for (const auto& c : cases) EXPECT_EQ(DriveOf(c.path, drives), c.drive) << c.path;
}

TEST(Mounts, CanListFolderOnlyForFoldersThatOpen) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path();
  EXPECT_TRUE(CanListFolder(folder.string()));
  EXPECT_FALSE(CanListFolder((folder / "corvelle-no-such-folder").string()));
  const std::filesystem::path file = folder / "corvelle-mounts-plain-file";
  std::ofstream(file) << "x";
  // The file exists, so existence alone must not be enough.
  EXPECT_FALSE(CanListFolder(file.string()));
  std::filesystem::remove(file);
}

TEST(Mounts, TheSystemTableIsRead) {
  // Only "/" is looked for, as the other mounts differ between machines.
  const auto entries = ParseMounts(ReadSystemMounts());
  EXPECT_TRUE(std::any_of(entries.begin(), entries.end(),
                          [](const MountEntry& entry) { return entry.mountPoint == "/"; }));
}

}  // namespace
}  // namespace corvelle
