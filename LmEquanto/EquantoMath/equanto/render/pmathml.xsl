<?xml version="1.0" encoding="UTF-8"?>
<!-- Identity stylesheet of the formula editor's web pages: the page is handed
     on as it is, and the browser draws its MathML itself. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="xml" encoding="UTF-8"/>
  <xsl:template match="@*|node()">
    <xsl:copy>
      <xsl:apply-templates select="@*|node()"/>
    </xsl:copy>
  </xsl:template>
</xsl:stylesheet>
