/*
 * Registers the list whose size gives a level's starting enemy count.
 */
#include "enemy_levels/ListOfEnemies.h"

ENGINE_REGISTER(ListOfEnemies);

void ListOfEnemies::describe(engine::Schema<ListOfEnemies>& s) {
  s.field("List_of_enemies", &ListOfEnemies::List_of_enemies);
}
