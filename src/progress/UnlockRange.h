#pragma once

namespace progress {

/// How many of `button_count` level buttons an unlock record of value `record` opens: none for a
/// negative record, otherwise buttons 0 to `record`, never more than there are buttons.
int unlocked_count(int record, int button_count);

}  // namespace progress
