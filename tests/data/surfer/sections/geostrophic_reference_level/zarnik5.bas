Sub Main
Dim SurferApp As Object
Dim Doc As Object
Dim Plotwindow As Object
Dim BaseMapFrame1 As Object
Dim BaseMap1 As Object
Dim BaseMapFrame2 As Object
Dim BaseMap2 As Object
Dim BaseMapFrame3 As Object
Dim BaseMap3 As Object
Dim ContourMapFrame As Object
Dim ContourMap As Object
Dim PostMapFrame As Object
Dim PostMap As Object
Dim PostNFrame As Object
Dim PostN As Object
Dim ImageMapFrame As Object
Dim ImageMap As Object
Dim MapFrame As Object
Dim Axes As Object
Dim Text As Object
Dim FontFormat As Object
Dim ColorScale As Object
Dim InFile As String
Dim OutFile As String
Dim retValue As Boolean
Dim VarioComponent As Object
Set SurferApp = CreateObject("Surfer.Application")
InFile = "<ROOT>/Surfer/working.dat"
InFilePrim = "<ROOT>/Surfer/WorkingP.dat"
OutFile = "Working"
OutFileX = "WorkingX"
OutFileY = "WorkingY"
OutFileX2 = "WorkingX2"
OutFileY2 = "WorkingY2"
OutFileZ = "WorkingZ"
SurferApp.PageUnits = srfUnitsCentimeter
SurferApp.WindowState = srfWindowStateMaximized
SurferApp.Visible = true
Set VarioComponent = SurferApp.NewVarioComponent(srfVarLinear,AnisotropyRatio:=0.0075)
retValue = SurferApp.GridData(DataFile:=InFile, Algorithm:=srfKriging,ShowReport:=False, DupMethod:=srfDupMedZ,OutFmt:=srfGridFmtAscii,OutGrid:=OutFile,xMin:=40.25,xMax:=41.25,yMin:=-150,yMax:=0,NumCols:=3, NumRows:=41,KrigVariogram:=VarioComponent)
Set Doc = SurferApp.Documents.Add(srfDocPlot)
Doc.PageSetup.Orientation = srfPortrait
Doc.PageSetup.Height = 29.7
Doc.PageSetup.Width = 21
Doc.DefaultLine.Width = 0.01
Doc.ShowObjectManager = True
Set Plotwindow = Doc.Windows(1)
Plotwindow.AutoRedraw = False
Set ContourMapFrame = Doc.Shapes.AddContourMap(OutFile)
Set ContourMap = ContourMapFrame.Overlays(1)
ContourMap.FillContours = false
ContourMap.SmoothContours = srfConSmoothLow
ContourMap.Levels.SetLabelFrequency(FirstIndex:=1, NumberToSet:=1, NumberToSkip:=1)
ContourMap.LabelFont.Size = 8
ContourMap.LabelTolerance = 10
ContourMap.LabelEdgeDist = 0.75
ContourMap.Levels.LoadFile("RedGreen.lvl")
ContourMap.ShowColorScale = True
ContourMap.FillContours = True
Set ColorScale = ContourMap.ColorScale
ColorScale.LabelFont.Size = 8
ColorScale.Left = 18.5
ColorScale.Title = "Geostrophic current normal to transect (cm/s, positive: eastward)"
ColorScale.TitleFont.Size = 8
Set BaseMapFrame1 = Doc.Shapes.AddBaseMap(ImportFileName:="<ROOT>/Surfer/FirstZ.bln")
Set BaseMap1 = BaseMapFrame1.Overlays(1)
BaseMap1.Fill.Pattern = "Solid"
BaseMap1.Line.ForeColor = srfColorWhite
BaseMap1.Fill.ForeColor = srfColorWhite
Set BaseMapFrame2 = Doc.Shapes.AddBaseMap(ImportFileName:="<ROOT>/Surfer/LastZ.bln")
Set BaseMap2 = BaseMapFrame2.Overlays(1)
BaseMap2.Fill.Pattern = "Solid"
BaseMap2.Line.ForeColor = srfColorWhite
BaseMap2.Fill.ForeColor = srfColorWhite
Set BaseMapFrame3 = Doc.Shapes.AddBaseMap(ImportFileName:="<ROOT>/Surfer/Bottom.bln")
Set BaseMap3 = BaseMapFrame3.Overlays(1)
BaseMap3.Fill.Pattern = "Solid"
BaseMap3.Line.ForeColor = srfColorBlack
BaseMap3.Fill.ForeColor = srfColorBlack30
Set PostMapFrame = Doc.Shapes.AddPostMap(InFilePrim)
Set PostMap = PostMapFrame.Overlays(1)
PostMap.Symbol.Index = 12
PostMap.LabelFont.Size = 6
PostMap.Symbol.Size = 0.04
Doc.Shapes.SelectAll
Set MapFrame = Doc.Selection.OverlayMaps
MapFrame.SetLimits(xMin:=39.985,xMax:=41.515,yMin:=-200,yMax:=0)
MapFrame.xMapPerPU = 0.102
MapFrame.yMapPerPU = 20
Set Axes = MapFrame.Axes
Axes.Item(3).Title = "Depth,m"
Axes.Item(3).LabelFormat.AbsoluteValue = True
Axes.Item(3).TitleFont.Size = 10
Axes.Item(3).TitleFont.Face = "Times New Roman Cyr"
Axes.Item(1).Title = "Latitude"
Axes.Item(1).LabelFormat.Type = srfLabLatitude
Axes.Item(1).TitleFont.Size = 10
Axes.Item(1).TitleFont.Face = "Times New Roman Cyr"
Axes.Item(2).MajorTickType = srfTickNone
Axes.Item(2).TitleFont.Size = 10
Axes.Item(2).TitleFont.Face = "Times New Roman Cyr"
Axes.Item(2).TitleOffSet2 = 0.4
Axes.Item(2).Title = "Stations"
Axes.Item(1).SetZOrder(Zorder:=srfZOToFront)
Axes.Item(2).SetZOrder(Zorder:=srfZOToFront)
Set Text = Doc.Shapes.AddText(11,14-Round(MapFrame.yLength/2)-1.5,"Geostrophic current normal to transect (cm/s, positive: eastward). Vertical section   10.000 -  10.030 E (1-2 June 2000)")
Text.Font.Size = 12
Text.Font.Face = "Times New Roman Cyr"
Set FontFormat = Text.Font
FontFormat.HAlign = srfTACenter
Set Text = Doc.Shapes.AddText(3.2,15+Round(MapFrame.yLength/2)+0.25,"101")
Text.Font.Size = 8
Text.Font.Face = "Times New Roman Cyr"
Set FontFormat = Text.Font
FontFormat.HAlign = srfTACenter
Set Text = Doc.Shapes.AddText(8.10196078431373,15+Round(MapFrame.yLength/2)+0.25,"102")
Text.Font.Size = 8
Text.Font.Face = "Times New Roman Cyr"
Set FontFormat = Text.Font
FontFormat.HAlign = srfTACenter
Set Text = Doc.Shapes.AddText(13.0039215686275,15+Round(MapFrame.yLength/2)+0.25,"103")
Text.Font.Size = 8
Text.Font.Face = "Times New Roman Cyr"
Set FontFormat = Text.Font
FontFormat.HAlign = srfTACenter
Set Text = Doc.Shapes.AddText(17.9058823529412,15+Round(MapFrame.yLength/2)+0.25,"104")
Text.Font.Size = 8
Text.Font.Face = "Times New Roman Cyr"
Set FontFormat = Text.Font
FontFormat.HAlign = srfTACenter
Axes.Item(1).SetZOrder(Zorder:=srfZOToFront)
Axes.Item(2).SetZOrder(Zorder:=srfZOToFront)
Plotwindow.AutoRedraw = True
Plotwindow.Zoom(srfZoomFitToWindow)
Doc.Shapes.SelectAll
End Sub
