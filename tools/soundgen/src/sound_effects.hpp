#pragma once

#include "buffer_ops.hpp"

// The one-shot and looping effects of the cabinet. Each function is pure: same buffer every call.
namespace soundgen {

Buffer make_add_coin();     // coin clink while a win is counted in
Buffer make_coin_tick();    // one tick of the result banner's count
Buffer make_bet();          // bet button click with a small chime
Buffer make_press();        // any other button's press: a soft short tick
Buffer make_line();         // a grid line completes
Buffer make_fire_ball();    // plunger release and launch whoosh
Buffer make_ball_hit_ball();  // two steel balls clack
Buffer make_pin_hit_a();    // side pins: short high tick
Buffer make_pin_hit_b();    // centre pins: lower, ringing tick
Buffer make_pocket_drop();  // ball drops into a pocket
Buffer make_hit_free_num(); // free lamp hit: jackpot fanfare
Buffer make_free_light_loop();  // roulette ticking and whirring, loops seamlessly

}  // namespace soundgen
