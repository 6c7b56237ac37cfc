// Corvelle's restore of every key into the controls and its save of all 43 keys.
#include "settings/CorvelleSettings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/TempDir.h"
#include "tags/GenreTable.h"

namespace corvelle {
namespace {

// Checks that settings text becomes control states and that those states become settings text
// again. Most tests pass a small INI text through RestoreAndSave, then look at the restored state
// and at the file saved from it. The controls stand between the two: a stored text picks a box or
// list entry, and the save writes that control's own text, so odd input comes out in its regular
// form. Folder checks are passed in as functions, which keeps most cases independent of the disk.
bool NoFolderExists(const std::string&) { return false; }
bool EveryFolderExists(const std::string&) { return true; }

struct Restored {
  // Shows what the restore left, before the save had a chance to change it.
  CorvelleState state;
  SettingsFile saved;  // what the exit writes into an empty file
};

// The save works on a copy because it alters the state it is given: an output folder "c:" becomes
// "c:\" there. The file it fills starts empty, so a value found in it was written by the save and
// not carried over from the input.
Restored RestoreAndSave(const std::string& ini, PathStyle style = PathStyle::Windows,
                        const FolderExists& exists = EveryFolderExists) {
  Restored r;
  RestoreCorvelleSettings(SettingsFile::FromText(ini), r.state, style, exists);
  CorvelleState atExit = r.state;
  SaveCorvelleSettings(atExit, r.saved, style);
  return r;
}

// The default "<missing>" keeps a key that was not written apart from one written with an empty
// value.
std::string SavedValue(const SettingsFile& file, const char* section, const char* key) {
  return file.Read(section, key, "<missing>", 1000);
}

TEST(CorvelleSettings, MissingFileGivesTheStartStateAndAFullSave) {
  CorvelleState state;
  // With no folder reported as existing, both folders must come from the fallback "c:".
  RestoreCorvelleSettings(SettingsFile{}, state, PathStyle::Windows, NoFolderExists);

  EXPECT_EQ(state.EncoderPath, "false");
  EXPECT_EQ(state.SourceFolder, "c:");
  EXPECT_EQ(state.OutputFolder, "c:");
  const OptionPanelModel& panel = state.optionPanel;
  EXPECT_EQ(panel.EncoderName(), "");
  // Fields not set below must equal those of a fresh option set, so the comparison of whole sets
  // also catches a flag that the restore switched on by mistake.
  EncoderOptionSet expected;
  expected.L3encBitrate = "-br 112000";
  expected.BladeBitrate = "-128";
  expected.TompgBitrate = "-B64";
  expected.OriginalTag = "-original";
  expected.TaskPriority = "-prio=Idle";
  EXPECT_EQ(panel.Options(), expected);
  EXPECT_FALSE(panel.IsOn(PanelControl::Check2));
  EXPECT_TRUE(panel.IsOn(PanelControl::Option3));
  EXPECT_FALSE(panel.IsOn(PanelControl::Option4));
  EXPECT_TRUE(panel.IsOn(PanelControl::Option1));
  // Entry 5 belongs to "-prio=Idle", the same default that the option set above holds.
  EXPECT_EQ(panel.Position(PanelControl::Combo11), 5);
  EXPECT_EQ(panel.Position(PanelControl::Combo4), 4);
  EXPECT_EQ(panel.Position(PanelControl::Combo3), 2);  // "III", not "default"
  EXPECT_EQ(panel.Position(PanelControl::Combo5), 4);
  EXPECT_EQ(panel.Position(PanelControl::Combo7), 3);
  EXPECT_EQ(panel.Position(PanelControl::Combo6), 2);
  // The subbands list stays disabled because the empty mode does not select "Joint Stereo".
  EXPECT_FALSE(panel.Combo5Enabled());
  for (const RenameSlot& slot : state.renamePattern.Slots()) EXPECT_EQ(slot, RenameSlot{});
  EXPECT_EQ(state.renamePattern.betweenTags(), "_-_");
  EXPECT_EQ(state.renamePattern.insideTag(), "_-_");
  EXPECT_EQ(state.EffectsOnStartShutdown.Text(), "True");
  EXPECT_EQ(state.ColorMode.Text(), "True");
  EXPECT_EQ(state.OnlyAdd16Bit.Text(), "False");
  EXPECT_EQ(state.RunMinimized.Text(), "True");
  EXPECT_EQ(state.LockId3Items.Text(), "False");
  EXPECT_TRUE(state.EffectsOnStartShutdown.Checked());
  EXPECT_FALSE(state.LockId3Items.Checked());
  EXPECT_EQ(GenreTable::ForList(GenreListOrder::Corvelle).Entries()[state.genrePosition].name,
            "Other");

  // Without this call no slot would be active; it is the reason why ActiveTag0=1 stands in the
  // text below while the other five are 0.
  state.renamePattern.EnsureOneActive();  // the first preview tick
  SettingsFile file;
  SaveCorvelleSettings(state, file, PathStyle::Windows);
  // The save changes the state as well as the file. The source folder gets no backslash, so
  // Readpath stays "c:" below.
  EXPECT_EQ(state.OutputFolder, "c:\\");
  // Comparing the whole text fixes the order of sections and keys, not just the values. LastGenre
  // holds the genre's code, 12 for "Other", and not its position in the list.
  EXPECT_EQ(file.Text(),
            "[Options]\n"
            "CRC=\n"
            "HQ=\n"
            "Bitrate=-br 112000\n"
            "Downmix=\n"
            "Savepath=c:\\\n"
            "L3encpath=false\n"
            "Encoder=\n"
            "Readpath=c:\n"
            "Only_Add_16Bit_Files=False\n"
            "Run_Encoder_Minimized=True\n"
            "LastGenre=12\n"
            "REMEMBER_LAST_ID3SETTINGS=False\n"
            "[TOMPG_Options]\n"
            "Mode=\n"
            "Bitrate=-B64\n"
            "Layer=\n"
            "Subbands=\n"
            "ModelPerFrame=\n"
            "Algorithm=\n"
            "[DWAV2MP3_Options]\n"
            "AcmGui=\n"
            "[GUI]\n"
            "Effect_On_Start_And_Shutdown=True\n"
            "Color_Mode=True\n"
            "[BladeEnc_Options]\n"
            "Bitrate=-128\n"
            "CRC=\n"
            "Mono=\n"
            "Private_TAG=\n"
            "Copyright_TAG=\n"
            "Original_TAG=-original\n"
            "Copy_TAG=\n"
            "TaskPriority=-prio=Idle\n"
            "[MP3_Rename]\n"
            "ID3Tag0=0\nID3Tag1=0\nID3Tag2=0\nID3Tag3=0\nID3Tag4=0\nID3Tag5=0\n"
            "ActiveTag0=1\nActiveTag1=0\nActiveTag2=0\nActiveTag3=0\nActiveTag4=0\n"
            "ActiveTag5=0\n"
            "1stSeparator=0\n"
            "2ndSeparator=0\n"
            "[Encoding_Run]\n"
            "Parallel_Jobs=0\n");
}

TEST(CorvelleSettings, CheckBoxesTakeTheirFragmentFromTheBox) {
  struct Case {
    const char* name;
    std::string ini;
    PanelControl box;
    bool checked;
    // A pointer to a member, so that one loop can check a different option field for each case.
    OptionField field;
    const char* flag;
    OptionField partner;  // a second field the same box writes
    const char* partnerFlag;
  };
  // A stored text decides just whether the box is on; the flag then comes from the box, so
  // Private_TAG=x yields "-private". Where two keys feed one box, the [BladeEnc_Options] key wins
  // over the [Options] key, even when it is empty. The HQ box stays on while the stored model,
  // empty or "-P1", replaces the model that the box would set.
  const Case cases[] = {
      {"copyright read as -copyrig", "[BladeEnc_Options]\nCopyright_TAG=-copyright\n",
       PanelControl::Check10, true, &EncoderOptionSet::CopyrightTag, "-copyright",
       &EncoderOptionSet::CopyrightTag, "-copyright"},
      {"private from any text", "[BladeEnc_Options]\nPrivate_TAG=x\n", PanelControl::Check11,
       true, &EncoderOptionSet::PrivateTag, "-private", &EncoderOptionSet::PrivateTag,
       "-private"},
      {"BladeEnc CRC empty wins", "[Options]\nCRC=-crc\n[BladeEnc_Options]\nCRC=\n",
       PanelControl::Check2, false, &EncoderOptionSet::Crc, "", &EncoderOptionSet::Crc, ""},
      {"BladeEnc CRC set wins", "[Options]\nCRC=\n[BladeEnc_Options]\nCRC=-crc\n",
       PanelControl::Check2, true, &EncoderOptionSet::Crc, "-crc", &EncoderOptionSet::Crc, "-crc"},
      {"Mono empty wins over Downmix", "[Options]\nDownmix=-dm\n[BladeEnc_Options]\nMono=\n",
       PanelControl::Check3, false, &EncoderOptionSet::Downmix, "", &EncoderOptionSet::Mono, ""},
      {"Mono set wins over Downmix", "[Options]\nDownmix=\n[BladeEnc_Options]\nMono=-mono\n",
       PanelControl::Check3, true, &EncoderOptionSet::Downmix, "-dm", &EncoderOptionSet::Mono,
       "-mono"},
      {"HQ model replaced by the stored model", "[Options]\nHQ=-hq\n[TOMPG_Options]\nModelPerFrame=\n",
       PanelControl::Check1, true, &EncoderOptionSet::HighQuality, "-hq",
       &EncoderOptionSet::TompgModelPerFrame, ""},
      {"HQ with a stored model", "[Options]\nHQ=-hq\n[TOMPG_Options]\nModelPerFrame=-P1\n",
       PanelControl::Check1, true, &EncoderOptionSet::HighQuality, "-hq",
       &EncoderOptionSet::TompgModelPerFrame, "-P1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Restored r = RestoreAndSave(c.ini);
    const OptionPanelModel& panel = r.state.optionPanel;
    EXPECT_EQ(panel.IsOn(c.box), c.checked);
    EXPECT_EQ(panel.Options().*c.field, c.flag);
    // Cases without a second field name the first one again, so this line then repeats the check
    // above.
    EXPECT_EQ(panel.Options().*c.partner, c.partnerFlag);
  }
  // Both CRC keys are written from the one flag, so they agree again.
  const Restored crc = RestoreAndSave("[Options]\nCRC=-crc\n[BladeEnc_Options]\nCRC=\n");
  EXPECT_EQ(SavedValue(crc.saved, "Options", "CRC"), "");
  EXPECT_EQ(SavedValue(crc.saved, "BladeEnc_Options", "CRC"), "");
  const Restored copyright = RestoreAndSave("[BladeEnc_Options]\nCopyright_TAG=-copyright\n");
  // The full word is written although the read is cut short, because the text comes from the box.
  EXPECT_EQ(SavedValue(copyright.saved, "BladeEnc_Options", "Copyright_TAG"), "-copyright");
}

TEST(CorvelleSettings, ListsSelectTheirEntryOrTheEmptyTextsEntry) {
  struct Case {
    const char* key;
    const char* stored;
    PanelControl list;
    int position;
    const char* saved;
  };
  // The whole text must match an entry: "-N1" does not select "-N16". An unknown text falls to the
  // entry of the empty text and is saved as empty. TaskPriority differs, as its fallback is entry
  // 5, saved as "-prio=Idle".
  const Case cases[] = {
      {"Layer", "", PanelControl::Combo3, 2, ""},
      {"Layer", "-L9", PanelControl::Combo3, 2, ""},
      {"Layer", "-L2", PanelControl::Combo3, 1, "-L2"},
      {"Mode", "-M3", PanelControl::Combo4, 3, "-M3"},
      {"Mode", "xx", PanelControl::Combo4, 4, ""},
      {"Subbands", "-N16", PanelControl::Combo5, 3, "-N16"},
      {"Subbands", "-N1", PanelControl::Combo5, 4, ""},
      {"ModelPerFrame", "-P0", PanelControl::Combo7, 0, "-P0"},
      {"Algorithm", "-A2", PanelControl::Combo6, 1, "-A2"},
      {"Algorithm", "-A3", PanelControl::Combo6, 2, ""},
      {"TaskPriority", "-prio=Normal", PanelControl::Combo11, 2, "-prio=Normal"},
      {"TaskPriority", "-prio=High", PanelControl::Combo11, 5, "-prio=Idle"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + "=" + c.stored);
    // The conversion to std::string makes this a comparison of text; two plain pointers would be
    // compared by address.
    const char* section = std::string(c.key) == "TaskPriority" ? "BladeEnc_Options"
                                                               : "TOMPG_Options";
    const Restored r =
        RestoreAndSave("[" + std::string(section) + "]\n" + c.key + "=" + c.stored + "\n");
    EXPECT_EQ(r.state.optionPanel.Position(c.list), c.position);
    EXPECT_EQ(SavedValue(r.saved, section, c.key), c.saved);
  }
  // Only "Joint Stereo" enables the subbands list.
  EXPECT_TRUE(RestoreAndSave("[TOMPG_Options]\nMode=-M1\n").state.optionPanel.Combo5Enabled());
  // Another valid mode, so being in the list is not enough to enable the subbands.
  EXPECT_FALSE(RestoreAndSave("[TOMPG_Options]\nMode=-M0\n").state.optionPanel.Combo5Enabled());
}

TEST(CorvelleSettings, OptionButtonsFollowOriginalCopyAndAcmKeys) {
  struct Case {
    std::string ini;
    bool option3, option4;
    const char* originalTag;
    const char* copyTag;
  };
  // A missing key and an empty one differ: without Original_TAG the "-original" default applies,
  // while an empty Original_TAG leaves both buttons off. When both tags are stored, copy wins and
  // the original flag is cleared. An unknown text such as "junk" still counts as set.
  const Case cases[] = {
      {"", true, false, "-original", ""},
      {"[BladeEnc_Options]\nOriginal_TAG=\nCopy_TAG=\n", false, false, "", ""},
      {"[BladeEnc_Options]\nOriginal_TAG=-original\nCopy_TAG=-copy\n", false, true, "", "-copy"},
      {"[BladeEnc_Options]\nOriginal_TAG=\nCopy_TAG=-copy\n", false, true, "", "-copy"},
      {"[BladeEnc_Options]\nOriginal_TAG=junk\n", true, false, "-original", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ini);
    // The reference is bound to a member of the returned temporary, which keeps the whole result
    // alive until the end of this loop pass.
    const OptionPanelModel& panel = RestoreAndSave(c.ini).state.optionPanel;
    EXPECT_EQ(panel.IsOn(PanelControl::Option3), c.option3);
    EXPECT_EQ(panel.IsOn(PanelControl::Option4), c.option4);
    EXPECT_EQ(panel.Options().OriginalTag, c.originalTag);
    EXPECT_EQ(panel.Options().CopyTag, c.copyTag);
  }
  // Either text turns on the ACM button, and the save writes the regular "-_acmgui" even for "x".
  for (const char* stored : {"-_acmgui", "x"}) {
    SCOPED_TRACE(stored);
    const Restored r = RestoreAndSave(std::string("[DWAV2MP3_Options]\nAcmGui=") + stored + "\n");
    EXPECT_TRUE(r.state.optionPanel.IsOn(PanelControl::Option2));
    EXPECT_EQ(SavedValue(r.saved, "DWAV2MP3_Options", "AcmGui"), "-_acmgui");
  }
  // A key that is present but empty selects the other button and leaves the option empty.
  const OptionPanelModel& preserve = RestoreAndSave("[DWAV2MP3_Options]\nAcmGui=\n").state.optionPanel;
  EXPECT_TRUE(preserve.IsOn(PanelControl::Option1));
  EXPECT_EQ(preserve.Options().AcmGui, "");
}

TEST(CorvelleSettings, TheSelectedEncodersBitrateSelectsItsEntry) {
  struct Case {
    const char* encoder;
    const char* l3enc;
    const char* blade;
    const char* tompg;
    // The position in the bitrate list of the selected encoder; -1 means that nothing is selected.
    int combo1;
    const char* shown;
    const char* savedL3enc;
    const char* savedBlade;
    const char* savedTompg;
  };
  // Only the selected encoder's rate passes through the list. With L3ENC selected, "-br 99999"
  // falls back to entry 8 and is saved as "-br 128000"; with TOMPG selected, the same text is
  // saved untouched, while TOMPG's own "-B999" becomes "-B64". DWAV2MP3 selects no entry, so the
  // three stored texts stay as they are.
  const Case cases[] = {
      {"Fraunhofer L3ENC", "-br 99999", "-128", "-B64", 8, "128", "-br 128000", "-128", "-B64"},
      {"Fraunhofer L3ENC", nullptr, "-1", "-B1", 7, "112", "-br 112000", "-1", "-B1"},
      {"Xing TOMPG", "-br 99999", "-1", "-B999", 3, "64", "-br 99999", "-1", "-B64"},
      {"Xing TOMPG", "x", "y", "-B160", 7, "160", "x", "y", "-B160"},
      {"Blade's MP3 Encoder", "x", "-192", "-B1", 10, "192", "x", "-192", "-B1"},
      {"Blade's MP3 Encoder", "x", "-999", "-B1", 8, "128", "x", "-128", "-B1"},
      {"Denial DWAV2MP3", "x", "y", "z", -1, nullptr, "x", "y", "z"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.encoder) + " " + (c.l3enc ? c.l3enc : "(none)"));
    std::string ini = std::string("[Options]\nEncoder=") + c.encoder + "\n";
    // Must be added before the next section header, or the key would land in another section. A
    // null pointer leaves the key out, so that the default "-br 112000" applies.
    if (c.l3enc) ini += std::string("Bitrate=") + c.l3enc + "\n";
    ini += std::string("[BladeEnc_Options]\nBitrate=") + c.blade + "\n";
    ini += std::string("[TOMPG_Options]\nBitrate=") + c.tompg + "\n";
    const Restored r = RestoreAndSave(ini);
    const OptionPanelModel& panel = r.state.optionPanel;
    // Stops the test on a wrong position, because the position is used as an index below.
    ASSERT_EQ(panel.Position(PanelControl::Combo1), c.combo1);
    if (c.shown) {
      EXPECT_EQ(panel.Combo1Entries()[c.combo1], c.shown);
    }
    EXPECT_EQ(SavedValue(r.saved, "Options", "Bitrate"), c.savedL3enc);
    EXPECT_EQ(SavedValue(r.saved, "BladeEnc_Options", "Bitrate"), c.savedBlade);
    EXPECT_EQ(SavedValue(r.saved, "TOMPG_Options", "Bitrate"), c.savedTompg);
  }
}

TEST(CorvelleSettings, SwitchesRestoreTheirBoxesAndCanonicalTexts) {
  struct Case {
    const char* section;
    const char* key;
    const char* stored;
    // Names the box within the state, so the same three checks serve five different switches.
    SwitchBox CorvelleState::*box;
    bool checked;
    const char* saved;
  };
  // Two rules are at work, and case matters in both. The first four switches are off only for the
  // exact text "False", so "yes", "false" and an empty text turn them on. The ID3 lock is the
  // reverse: it is on only for the exact text "True", so "TRUE" leaves it off.
  const Case cases[] = {
      {"Options", "Only_Add_16Bit_Files", "yes", &CorvelleState::OnlyAdd16Bit, true, "True"},
      {"Options", "Only_Add_16Bit_Files", "True", &CorvelleState::OnlyAdd16Bit, true, "True"},
      {"Options", "Only_Add_16Bit_Files", "False", &CorvelleState::OnlyAdd16Bit, false, "False"},
      {"GUI", "Color_Mode", "false", &CorvelleState::ColorMode, true, "True"},
      {"GUI", "Color_Mode", "False", &CorvelleState::ColorMode, false, "False"},
      {"GUI", "Effect_On_Start_And_Shutdown", "", &CorvelleState::EffectsOnStartShutdown, true,
       "True"},
      {"Options", "Run_Encoder_Minimized", "False", &CorvelleState::RunMinimized, false, "False"},
      {"Options", "REMEMBER_LAST_ID3SETTINGS", "yes", &CorvelleState::LockId3Items, false,
       "False"},
      {"Options", "REMEMBER_LAST_ID3SETTINGS", "TRUE", &CorvelleState::LockId3Items, false,
       "False"},
      {"Options", "REMEMBER_LAST_ID3SETTINGS", "True", &CorvelleState::LockId3Items, true, "True"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + "=" + c.stored);
    const Restored r = RestoreAndSave(std::string("[") + c.section + "]\n" + c.key + "=" +
                                      c.stored + "\n");
    EXPECT_EQ((r.state.*c.box).Checked(), c.checked);
    EXPECT_EQ((r.state.*c.box).Text(), c.saved);
    EXPECT_EQ(SavedValue(r.saved, c.section, c.key), c.saved);
  }
}

TEST(CorvelleSettings, SwitchBoxRunsItsHandlerOnlyOnAChange) {
  CorvelleState state;
  int colourCalls = 0;
  bool lastColour = true;
  // Set before the restore, so that the restore itself is seen to run the handler.
  state.ColorMode.onClick = [&](bool on) {
    ++colourCalls;
    lastColour = on;
  };
  RestoreCorvelleSettings(SettingsFile::FromText("[GUI]\nColor_Mode=True\n"), state,
                          PathStyle::Windows, EveryFolderExists);
  // The box of a new state starts unchecked, so restoring "True" is a change and gives one call.
  EXPECT_EQ(colourCalls, 1);
  EXPECT_TRUE(lastColour);
  // The box is already on: the count must stay at 1.
  state.ColorMode.SetChecked(true);
  EXPECT_EQ(colourCalls, 1);
  state.ColorMode.SetChecked(false);
  EXPECT_EQ(colourCalls, 2);
  EXPECT_FALSE(lastColour);
  EXPECT_EQ(state.ColorMode.Text(), "False");
}

TEST(CorvelleSettings, FoldersAreCheckedAndTheBareDriveIsSavedWithItsBackslash) {
  const fixture::TempDir tempDir;
  const std::filesystem::path& temp = tempDir.Path();
  const std::string existing = temp.string();
  // The path is not created, so a check on the real disk finds nothing there.
  const std::string missing = (temp / "gone").string();
  const std::string home = DefaultFolder(PathStyle::Posix);

  struct Case {
    PathStyle style;
    std::string readpath, savepath;
    // The Windows cases use a fixed answer, since their paths need not exist on the test machine;
    // "/", the existing and the missing path are checked on the real disk.
    FolderExists exists;
    std::string source, output;  // held after the restore
    std::string savedRead, savedSave;
  };
  // Only the output folder gains the backslash, and only at the save: Savepath "c:" is restored as
  // "c:" and saved as "c:\", while a source folder "c:" is saved as it stands. A folder that fails
  // its check is replaced by the default of its path style. The two folders are judged separately,
  // so a missing output folder leaves the source folder alone.
  const Case cases[] = {
      {PathStyle::Windows, "c:\\", "c:", EveryFolderExists, "c:\\", "c:", "c:\\", "c:\\"},
      {PathStyle::Windows, "d:\\wav", "d:\\mp3", EveryFolderExists, "d:\\wav", "d:\\mp3",
       "d:\\wav", "d:\\mp3"},
      {PathStyle::Windows, "d:\\wav", "d:\\mp3", NoFolderExists, "c:", "c:", "c:", "c:\\"},
      {PathStyle::Posix, "/", "/", dufile_tfDirExists, "/", "/", "/", "/"},
      {PathStyle::Posix, existing, missing, dufile_tfDirExists, existing, home, existing, home},
      // The Windows default "c:" and other relative texts name no stored folder here.
      {PathStyle::Posix, "c:", "mp3", EveryFolderExists, home, home, home, home},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.readpath + " | " + c.savepath);
    const Restored r = RestoreAndSave(
        "[Options]\nReadpath=" + c.readpath + "\nSavepath=" + c.savepath + "\n", c.style, c.exists);
    EXPECT_EQ(r.state.SourceFolder, c.source);
    EXPECT_EQ(r.state.OutputFolder, c.output);
    EXPECT_EQ(SavedValue(r.saved, "Options", "Readpath"), c.savedRead);
    EXPECT_EQ(SavedValue(r.saved, "Options", "Savepath"), c.savedSave);
  }
}

TEST(CorvelleSettings, LastGenreIsReadOnlyUnderTheLock) {
  // The state holds a position in this table and the file holds a genre code, so the table is
  // needed to compare the two.
  const GenreTable& genres = GenreTable::ForList(GenreListOrder::Corvelle);
  struct Case {
    std::string ini;
    const char* selected;
    const char* saved;
  };
  // Code 17 is "Rock", yet without the lock it is ignored and "Other", code 12, is selected. Under
  // the lock a code with no entry, such as 200, also gives "Other", but the text "x" reads as 0,
  // which is the valid code of "Blues".
  const Case cases[] = {
      {"[Options]\nLastGenre=17\n", "Other", "12"},
      {"[Options]\nLastGenre=17\nREMEMBER_LAST_ID3SETTINGS=False\n", "Other", "12"},
      {"[Options]\nLastGenre=17\nREMEMBER_LAST_ID3SETTINGS=True\n", "Rock", "17"},
      {"[Options]\nLastGenre=200\nREMEMBER_LAST_ID3SETTINGS=True\n", "Other", "12"},
      {"[Options]\nLastGenre=x\nREMEMBER_LAST_ID3SETTINGS=True\n", "Blues", "0"},
      {"[Options]\nREMEMBER_LAST_ID3SETTINGS=True\n", "Other", "12"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ini);
    const Restored r = RestoreAndSave(c.ini);
    EXPECT_EQ(genres.Entries()[r.state.genrePosition].name, c.selected);
    EXPECT_EQ(SavedValue(r.saved, "Options", "LastGenre"), c.saved);
  }
  // With the lock off, the exit writes the genre selected at that time.
  CorvelleState state;
  RestoreCorvelleSettings(SettingsFile::FromText("[Options]\nLastGenre=17\n"), state,
                          PathStyle::Windows, EveryFolderExists);
  // The stored 17 was ignored at the restore; this stands for a choice made by the user
  // afterwards.
  state.genrePosition = *genres.PositionOfCode(80);
  SettingsFile file;
  SaveCorvelleSettings(state, file, PathStyle::Windows);
  // The code is written, not the position: 80 went through the table to a position and must come
  // back as 80.
  EXPECT_EQ(SavedValue(file, "Options", "LastGenre"), "80");
}

TEST(CorvelleSettings, RenamerKeysRestoreTheConstructionSet) {
  // Mixes valid and unusable values in one file, to show that a bad slot falls back alone and
  // leaves its neighbours as stored.
  const Restored r = RestoreAndSave(
      "[MP3_Rename]\nID3Tag0=1\nID3Tag3=Artist\nID3Tag4=9\nID3Tag5=5\n"
      "ActiveTag0=1\nActiveTag1=2\nActiveTag5=1\n1stSeparator=4\n2ndSeparator=8\n");
  const RenamePattern& p = r.state.renamePattern;
  EXPECT_EQ(p.Slots()[0], (RenameSlot{1, true}));
  // ActiveTag1=2 does not count as active; of the values used here, 1 alone does.
  EXPECT_EQ(p.Slots()[1], (RenameSlot{0, false}));
  EXPECT_EQ(p.Slots()[3], (RenameSlot{0, false}));  // no leading digit: "Title"
  EXPECT_EQ(p.Slots()[4], (RenameSlot{0, false}));  // beyond the list: entry 0
  EXPECT_EQ(p.Slots()[5], (RenameSlot{5, true}));
  // Separator entry 4 is a single blank, and its position is saved again as 4 below.
  EXPECT_EQ(p.betweenTags(), " ");
  // 8 lies beyond the separator list, so entry 0 is taken, as with the tag slots.
  EXPECT_EQ(p.insideTagPosition(), 0);
  // The save writes the position that was used, so the text "Artist" does not survive a round
  // trip.
  EXPECT_EQ(SavedValue(r.saved, "MP3_Rename", "ID3Tag3"), "0");
  EXPECT_EQ(SavedValue(r.saved, "MP3_Rename", "ActiveTag1"), "0");
  EXPECT_EQ(SavedValue(r.saved, "MP3_Rename", "1stSeparator"), "4");
}

TEST(CorvelleSettings, AStoredFileRestoresAndSavesUnchanged) {
  // The keys stand in the order in which the save writes them, and each value is already in its
  // regular form. Original_TAG is empty because a stored copy tag clears the original flag, and
  // the genre needs the lock to be on to keep its 17.
  const std::string ini =
      "[Options]\nCRC=-crc\nHQ=-hq\nBitrate=-br 192000\nDownmix=-dm\nSavepath=d:\\mp3\n"
      "L3encpath=d:\\enc\\l3enc.exe\nEncoder=Fraunhofer L3ENC\nReadpath=d:\\wav\n"
      "Only_Add_16Bit_Files=True\nRun_Encoder_Minimized=False\nLastGenre=17\n"
      "REMEMBER_LAST_ID3SETTINGS=True\n"
      "[TOMPG_Options]\nMode=-M1\nBitrate=-B128\nLayer=-L1\nSubbands=-N8\nModelPerFrame=-P0\n"
      "Algorithm=-A1\n"
      "[DWAV2MP3_Options]\nAcmGui=-_acmgui\n"
      "[GUI]\nEffect_On_Start_And_Shutdown=False\nColor_Mode=False\n"
      "[BladeEnc_Options]\nBitrate=-320\nCRC=-crc\nMono=-mono\nPrivate_TAG=-private\n"
      "Copyright_TAG=-copyright\nOriginal_TAG=\nCopy_TAG=-copy\nTaskPriority=-prio=Lower\n"
      "[MP3_Rename]\nID3Tag0=1\nID3Tag1=0\nID3Tag2=2\nID3Tag3=3\nID3Tag4=4\nID3Tag5=5\n"
      "ActiveTag0=1\nActiveTag1=1\nActiveTag2=0\nActiveTag3=0\nActiveTag4=0\nActiveTag5=1\n"
      "1stSeparator=2\n2ndSeparator=1\n"
      "[Encoding_Run]\nParallel_Jobs=6\n";
  const Restored r = RestoreAndSave(ini);
  EXPECT_EQ(r.state.EncoderPath, "d:\\enc\\l3enc.exe");
  // 192 kbit/s is the entry after 128, which stands at 8 in L3ENC's list.
  EXPECT_EQ(r.state.optionPanel.Position(PanelControl::Combo1), 9);
  EXPECT_TRUE(r.state.optionPanel.Combo5Enabled());
  // Equality of the whole text means that no value fell back to a default and that no key was
  // lost, added or moved. A new key in the save therefore has to be added to the text above as
  // well.
  EXPECT_EQ(r.saved.Text(), ini);
}

TEST(CorvelleSettings, ParallelJobsReadsItsLeadingNumberAndZeroOtherwise) {
  const struct {
    const char* ini;
    int jobs;
    const char* saved;
  } cases[] = {
      {"", 0, "0"},
      {"[Encoding_Run]\nParallel_Jobs=1\n", 1, "1"},
      {"[Encoding_Run]\nParallel_Jobs=12\n", 12, "12"},
      {"[Encoding_Run]\nParallel_Jobs=4x\n", 4, "4"},
      {"[Encoding_Run]\nParallel_Jobs=all\n", 0, "0"},
      {"[Encoding_Run]\nParallel_Jobs=-2\n", 0, "0"},
      {"[Encoding_Run]\nParallel_Jobs=12345\n", 123, "123"},  // cut to three characters
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ini);
    const Restored r = RestoreAndSave(c.ini);
    EXPECT_EQ(r.state.ParallelJobs, c.jobs);
    EXPECT_EQ(SavedValue(r.saved, "Encoding_Run", "Parallel_Jobs"), c.saved);
  }
}

}  // namespace
}  // namespace corvelle
