/*
 * Reads the distance and then the time from the first two arguments. Each refusal is printed to
 * the console with CR LF line ends as soon as it is found, and its status is returned. The time is
 * read only after the distance is accepted, so at most one message is printed.
 */
#include "race_arguments.hpp"

#include "crlf_output.hpp"
#include "read_distance.hpp"

RaceArguments read_race_arguments(int argc, char** argv, std::FILE* console,
                                  std::string (*usage_text)(const std::string& program),
                                  std::size_t min_time_length, int max_colons)
{
    RaceArguments race{race_ok, 0.0, {}};
    if (argc < 3) {
        // argv[0] may be absent when argc is 0, or null, so the usage falls back to an empty
        // program name.
        write_crlf(console, usage_text(argc > 0 && argv[0] != nullptr ? argv[0] : ""));
        race.status = race_usage;
        return race;
    }
    const DistanceResult distance = read_distance(argv[1]);
    if (distance.status != race_ok) {
        write_crlf(console, distance.message);
        race.status = distance.status;
        return race;
    }
    race.miles = distance.miles;
    race.time = read_time_argument(argv[2], min_time_length, max_colons);
    if (!race.time.refusal.empty()) {
        write_crlf(console, race.time.refusal);
        race.status = race_time_refused;
    }
    return race;
}
