// The media control: command texts under an alias ("open waveaudio!PATH alias sound",
// "play sound", "status sound position" ...) that play WAV files through ALSA.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace corvelle {

// Where command texts go; the WAV preview speaks only through this.
class MediaCommandSender {
 public:
  virtual ~MediaCommandSender() = default;
  // The reply to one command: a decimal number for a status command, the empty text for the
  // others and after any error.
  virtual std::string SendString(std::string_view command) = 0;
};

class WavePlayback;

// At most one device is open at a time, under its alias. "open" opens the file and the PCM
// (and fails when either cannot be used); "play" starts the sound in the background and
// returns at once; "stop" stops it where it is; "close" stops it and lets the device go;
// "status ALIAS length" and "status ALIAS position" give milliseconds, the position counting
// what the device has really played. Any error (an unknown command or alias, a second open,
// a file that cannot be played) leaves the state as it was and gives the empty reply.
class MediaControl : public MediaCommandSender {
 public:
  // pcmName is the ALSA PCM that plays the sound.
  explicit MediaControl(std::string pcmName = "default");
  ~MediaControl() override;
  MediaControl(const MediaControl&) = delete;
  MediaControl& operator=(const MediaControl&) = delete;

  std::string SendString(std::string_view command) override;
  // As SendString, and tells whether the command succeeded.
  std::string SendString(std::string_view command, bool& succeeded);

 private:
  std::string pcmName_;
  std::string alias_;
  std::unique_ptr<WavePlayback> device_;
};

}  // namespace corvelle
