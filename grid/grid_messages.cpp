/*
 * Hands grid message ids and their values to the shared messageWith.
 */
#include "grid/grid_messages.h"

#include "text/message_resources.h"

namespace lorvi::grid {

std::string gridText(int id, std::initializer_list<std::string_view> values) {
  return messageWith(id, values);
}

}  // namespace lorvi::grid
