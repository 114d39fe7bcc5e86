// The describe command ("Descriere ~b~rolaje"): choose a ".BRL" file, edit its title and
// firms in the SetDialog, and write the set back.
#pragma once

namespace brolaj {

// A new name gives an empty dialog and creates the file; an existing file is read in the
// describe form, and a damaged or unreadable one is reported and left as it is. After the
// dialog (O~K~ or Cancel alike) the firms are written in their order without gaps through a
// temporary file; when that fails, the old file stays and an "Eroare" box says so.
void DescribeSet();

}  // namespace brolaj
