/*
 * Reads and writes each choice through the director's store, under its own key.
 */
#include "app/choices.h"

#include "engine/director.h"

namespace app {

bool isOn(const Choice& choice) { return eng::director().store().getBool(choice.key, choice.defaultValue); }

void set(const Choice& choice, bool on) { eng::director().store().setBool(choice.key, on); }

}  // namespace app
