#ifndef LMDOCUMENTRESOURCES_H
#define LMDOCUMENTRESOURCES_H

// Registers the pictures of the document cards, the web-page dialog
// (":/images/...") and the slide viewer (":/LmDocumentation/image/...")
// once; the parts live in a static library, whose resources are not
// registered by themselves.
void lmDocumentInitResources();

#endif // LMDOCUMENTRESOURCES_H
