// The media control's commands on the one open device.
#include "platform/MediaControl.h"

#include <utility>

#include "platform/AlsaMessages.h"
#include "platform/MediaCommand.h"
#include "platform/WavePlayback.h"

namespace corvelle {

// Carries out command texts on a single playback device. SendString parses the text; "open" fills
// device_ and alias_ together, "close" clears both, and every verb but "open" first needs an open
// device under the same alias. `succeeded` starts false and turns true only once the command has
// been carried out.
MediaControl::MediaControl(std::string pcmName) : pcmName_(std::move(pcmName)) {
  QuietAlsaMessages();
}

// Defined here because deleting device_ needs the full WavePlayback type, which the header only
// declares.
MediaControl::~MediaControl() = default;

std::string MediaControl::SendString(std::string_view command) {
  bool succeeded = false;
  return SendString(command, succeeded);
}

std::string MediaControl::SendString(std::string_view text, bool& succeeded) {
  succeeded = false;
  const std::optional<MediaCommand> command = ParseMediaCommand(text);
  if (!command) return {};
  if (command->verb == MediaVerb::Open) {
    // Refused before the new file is touched, so a sound already open is not disturbed.
    if (device_) return {};
    device_ = WavePlayback::Open(command->element, pcmName_);
    if (!device_) return {};
    alias_ = command->alias;
    succeeded = true;
    return {};
  }
  // The parser lowers the alias of each command, so a plain comparison ignores case.
  if (!device_ || command->alias != alias_) return {};
  std::string reply;
  switch (command->verb) {
    case MediaVerb::Play:
      device_->Play();
      break;
    case MediaVerb::Stop:
      device_->Stop();
      break;
    case MediaVerb::Close:
      device_.reset();
      alias_.clear();
      break;
    case MediaVerb::StatusLength:
      reply = std::to_string(device_->LengthMs());
      break;
    case MediaVerb::StatusPosition:
      reply = std::to_string(device_->PositionMs());
      break;
    // Handled above; the case is here so that the switch names every verb.
    case MediaVerb::Open:
      break;
  }
  succeeded = true;
  return reply;
}

}  // namespace corvelle
