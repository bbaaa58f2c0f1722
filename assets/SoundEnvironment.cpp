// SPDX-License-Identifier: MIT
#include "SoundEnvironment.h"

#include <SDL.h>
#include <alsa/asoundlib.h>

namespace galop {

namespace {

// ALSA's library prints its own complaints on standard error as SDL looks
// for a device: eight lines of its configuration's internals on a machine
// without one, before the one line the game gives for it. They are for
// ALSA's developers; what they mean for the player is in ours.
void QuietAlsa(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

void SetSoundEnvironment() {
  snd_lib_error_set_handler(&QuietAlsa);
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "GALOP");
  // SDL lowers its PulseAudio watcher to the least priority, and that
  // thread wakes with every request for samples and takes the lock the
  // stream's own threads need: on a busy machine it held them for up to
  // 0.35 s, and the stream ran dry. Asked for realtime instead, SDL's
  // threads get it where the system grants it (through RealtimeKit) and
  // otherwise keep the ordinary priority.
  SDL_SetHint(SDL_HINT_THREAD_PRIORITY_POLICY, "rr");
  // PulseAudio's own PULSE_LATENCY_MSEC is left to the player: the library
  // applies it to every stream of the program, our own PulseAudio
  // stream's buffer included.
}

}  // namespace galop
