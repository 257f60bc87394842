// Exit statuses of finishcalc and pacecalc.
#pragma once

enum RaceStatus : int {
    race_ok = 0,
    race_usage = 1,                  // fewer than two arguments
    race_unrecognized_distance = 2,  // a single character that names no distance
    race_distance_not_positive = 3,  // zero or negative
    race_time_refused = 4,           // too short, or too many colons
    race_out_of_range = 5,           // the result is not a finite number
};
