#pragma once
// The fade to black at the end of a level and of a game: only the palette
// changes, over 64 steps at 24 a second whatever the frame rate, while the
// music fades with it.

// Fades picture and music to nothing, stops the music, clears main_screen,
// presents it and restores the settings' palette.
void screen_fade_out();

// The palette values of one fade step (0..63) for the given settings.
struct fade_step_values {
    int gamma_red, gamma_green, gamma_blue;
    int bright_red, bright_green, bright_blue;
};
fade_step_values fade_step(int step, int gamma_setting, int brightness_setting);
