#ifndef LMDOCUMENTRESOURCES_H
#define LMDOCUMENTRESOURCES_H

// Registers the pictures of the document cards and the web-page dialog
// (":/images/...") once; the parts live in a static library, whose
// resources are not registered by themselves.
void lmDocumentInitResources();

#endif // LMDOCUMENTRESOURCES_H
