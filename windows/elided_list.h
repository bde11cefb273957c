// A drop-down list whose closed box shows an entry too long for it with its middle left
// out ("Germany (Mecklenb…Vorpommern)"), so that both the country and the region stay in
// sight; the whole entry is then its tooltip.
#pragma once

#include <QString>

class QComboBox;

namespace app {

// Makes `list` show long entries so. An entry that fits is drawn as Qt draws it.
void ElideInTheMiddle(QComboBox* list);

// The text that the closed box of `list` shows for its current entry.
QString ShownText(const QComboBox* list);

}  // namespace app
