/*
 * Builds agent records and writes them to Agent.mst, one line of code, name and password each.
 * Saving only puts the file into the work folder; nothing here sends it to the device.
 */
#include "colAgents.h"
#include "device_text.h"
#include "frmMain.h"

namespace agentsync {

std::shared_ptr<clsAgent> colAgents::Add(const QString& AgentName, const QString& AgentCode,
                                         const QString& Password, const QString& sKey) {
  auto agent = std::make_shared<clsAgent>();
  agent->setAgentCode(AgentCode);
  agent->setAgentName(AgentName);
  agent->setPassword(Password);
  return append(agent, sKey);
}

bool colAgents::Save() const {
  QList<QStringList> lines;
  for (const auto& agent : *this) {
    const QString record = "agent " + agent->AgentCode();
    // The checks run before the file is opened, so one bad agent stops the whole save.
    requireIdentityText(agent->AgentCode(), "AgentCode", record);
    requireIdentityText(agent->Password(), "Password", record);
    lines.append({agent->AgentCode(), freeText(agent->AgentName()), agent->Password()});
  }
  saveDeviceFile(frmMain::workFolderPath() + "/Agent.mst", deviceFileBytes(lines));
  return true;
}

}  // namespace agentsync
