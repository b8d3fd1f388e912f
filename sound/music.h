#pragma once
// The music stream: an ADPCM file fed a few buffers per frame.

// The streaming step, once per displayed frame.
void music_update();
// Shows the title of a newly started song when the settings ask for it.
void music_show_title();
// Stops and closes the stream.
void music_stop();
// Music volume of each side.
void music_set_volume(int left, int right);
